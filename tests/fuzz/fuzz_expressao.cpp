// libFuzzer entry: random text through the filter's expression language, with and without a field
// list. A refusal is an ExpressaoInvalida; a text handed back must hold no comment, must never be
// one the writer itself would not read as meant, and must read back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/ExpressaoSQL.h"
#include "platform/db/Lexer.h"
#include "platform/db/OraError.h"

namespace {

[[noreturn]] void falha(const char* o_que, const std::string& texto) {
    std::fprintf(stderr, "%s: [%s]\n", o_que, texto.c_str());
    std::abort();
}

void confere(const std::string& entrada, const std::string& escrito, const std::vector<std::string>* campos,
             bool colunas) {
    try {
        for (const auto& t : db::sql::lex(escrito))
            if (t.kind == db::sql::Tok::Comment) falha("comment in the written text", escrito);
    } catch (const db::OraError&) {
        falha("written text does not lex", escrito);
    }
    if (escrito.find_first_of("\r\n") != std::string::npos) falha("line break in the written text", escrito);
    std::string denovo;
    try {
        denovo = colunas ? fw::ReescreveColunas(escrito) : fw::ReescreveCondicao(escrito, campos);
    } catch (const fw::ExpressaoInvalida& e) {
        // Wrapping a sign in brackets adds a level: the limit may be met the second time only.
        if (e.motivo != fw::ExpressaoInvalida::Motivo::ProfundoDemais) falha("written text refused", escrito);
        return;
    }
    if (denovo != escrito) falha(("written text reads otherwise (input: " + entrada + ")").c_str(), escrito);
}

void tenta(const std::string& texto, const std::vector<std::string>* campos, bool colunas) {
    std::string escrito;
    try {
        escrito = colunas ? fw::ReescreveColunas(texto) : fw::ReescreveCondicao(texto, campos);
    } catch (const fw::ExpressaoInvalida& e) {
        if (e.motivo == fw::ExpressaoInvalida::Motivo::EscritaDivergente) falha("writer diverged", texto);
        return;
    }
    confere(texto, escrito, campos, colunas);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> campos = {"CODIGO", "NOME", "NASCIMENTO", "Valor Total", "VALOR"};
    const std::string texto(reinterpret_cast<const char*>(data), size);
    tenta(texto, &campos, false);
    tenta(texto, nullptr, false);
    tenta(texto, nullptr, true);
    return 0;
}
