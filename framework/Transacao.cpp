/*
 * Wraps a piece of work in start, commit and rollback; the form without a database borrows the one
 * behind a "Data_Base" query.
 */
#include "framework/Transacao.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace fw {

void EmTransacao(db::Database& banco, const std::function<void()>& corpo, TransacaoAberta aberta) {
    const bool propria = !banco.InTransaction();
    const bool encerra = propria || aberta == TransacaoAberta::Encerrada;
    if (propria) banco.StartTransaction();
    try {
        corpo();
        // Asked again because the work may have settled the transaction itself.
        if (encerra && banco.InTransaction()) banco.Commit();
    } catch (...) {
        if (encerra && banco.InTransaction()) banco.Rollback();
        throw;
    }
}

void EmTransacao(const std::function<void()>& corpo) {
    db::Query q("Data_Base");
    EmTransacao(q.database(), corpo);
}

}  // namespace fw
