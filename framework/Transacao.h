#pragma once
// One way to run database work in a transaction.
#include <functional>

namespace db {
class Database;
}

namespace fw {

// Who settles a transaction that was already open when the work began.
enum class TransacaoAberta {
    DoDono,     // its owner: only a transaction begun here is committed or rolled back
    Encerrada,  // this work: it is committed (or rolled back) together with the work
};

// Runs `corpo` in a transaction of `banco`, begun when none is open and committed at the end; any
// error rolls it back and goes on to the caller.
void EmTransacao(db::Database& banco, const std::function<void()>& corpo,
                 TransacaoAberta aberta = TransacaoAberta::DoDono);
// The same on the library's shared database ("Data_Base").
void EmTransacao(const std::function<void()>& corpo);

}  // namespace fw
