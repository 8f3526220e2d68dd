/*
 * Holds the rules of price releases apart from the forms: whether a user may grant a discount,
 * what a price table charges for a quantity, and which payment conditions a client may use with a
 * table. The permission check measures the discount, tries the user's bands and asks for the
 * out-of-band right only if none of them covers it. The price lookup reads one table item and
 * hands it to a calculation that touches no database. Null numbers are mostly read as 0, except
 * where null has a meaning of its own, as in the quantity limits.
 */
#include "orderpatch/pricing/LiberacaoPreco.h"

#include <QWidget>
#include <charconv>
#include <cmath>

#include "framework/Rotinas.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"

namespace liberacao {

namespace {

// Oracle's ROUND(x, n): halves away from zero.
double arredonda(double valor, double casas) {
    // The value is scaled up, rounded and scaled back: 0.25 with casas 1 becomes 2.5, then 3, then
    // 0.3. With casas 0 the factor is 1 and the result is a whole number.
    const double f = std::pow(10.0, casas);
    return std::round(valor * f) / f;
}

double numero(const db::Field& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }

}  // namespace

std::optional<Desconto> MedeDesconto(double precoAnterior, double precoLiberado) {
    // An equal or higher released price is no discount and gives nullopt. Written as a negation,
    // the test also turns away NaN. For prices that are not negative, passing it means
    // precoAnterior is above zero, so the division below is defined.
    if (!(precoAnterior > precoLiberado)) return std::nullopt;
    Desconto d;
    // From 80 down to 70 the discount is 12.5 percent and 10 in value. Both are kept because each
    // band chooses which one it measures.
    d.percentual = Rotinas::ArredondaDecimais(2, (precoAnterior - precoLiberado) / precoAnterior * 100);
    d.valor = Rotinas::ArredondaDecimais(2, precoAnterior - precoLiberado);
    return d;
}

bool Cobre(const Faixa& faixa, const Desconto& desconto) {
    // Type "V" compares the amount, and any other type, an empty one included, compares the
    // percentage. Both ends belong to the band, so with limits 5 and 12.5 the 80 to 70 discount is
    // covered by percentage, and by value too, since 10 lies between them.
    const double medida = faixa.tipo == "V" ? desconto.valor : desconto.percentual;
    return faixa.minimo <= medida && medida <= faixa.maximo;
}

Alcada ChecaAlcada(double precoAnterior, double precoLiberado, const std::vector<Faixa>& faixas,
                   const std::function<bool()>& temDireito) {
    using R = Alcada::Resultado;
    Alcada a;
    std::optional<Desconto> d = MedeDesconto(precoAnterior, precoLiberado);
    // Without a discount there is nothing to authorise, so the result goes back as constructed and
    // neither the bands nor the right are looked at.
    if (!d) return a;
    if (faixas.empty()) {
        // temDireito may cost a query, so it is called at most once per check, and only when no
        // band has settled the matter.
        if (temDireito()) {
            a.resultado = R::ForaDaFaixa;
        } else {
            a.resultado = R::Recusada;
            a.aviso = "Usuário não tem permissão para liberação de preço.";
        }
        return a;
    }
    // One covering band is enough, so overlapping bands do no harm and their order does not affect
    // this result.
    for (const Faixa& f : faixas)
        if (Cobre(f, *d)) {
            a.resultado = R::NaFaixa;
            return a;
        }
    if (temDireito()) {
        a.resultado = R::ForaDaFaixa;
        return a;
    }
    a.resultado = R::Recusada;
    a.aviso = "Usuário não tem permissão de liberação de preço de ";
    // The list cannot be empty here, so back() is valid. The last band picks the figure shown: for
    // "V" it is the released price, 70 in the 80 to 70 case, and otherwise the discount
    // percentage, 12.5. The order of the bands therefore matters for this text.
    if (faixas.back().tipo == "V")
        a.aviso += db::formatFloat("R$ ##,###,##0.0000", precoLiberado);
    else
        a.aviso += db::formatNumberLocale(d->percentual) + "%";
    return a;
}

std::vector<Faixa> FaixasUsuario() {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT F.ID_FAIXA_LIBERACAO_PRECO, F.PERCENTUAL_MINIMO, F.PERCENTUAL_MAXIMO, F.TIPO_FAIXA");
    q.SQL.Add("  FROM MERIX_VEN.FAIXA_LIBERACAO_PRECO F, MERIX_VEN.FAIXA_LIBERACAO_PRECO_USER U");
    q.SQL.Add(" WHERE U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO");
    // Bands are taken for the user of the database session; trimming both sides makes padded names
    // match. A user without bands yields an empty vector, which ChecaAlcada treats as a case of
    // its own.
    q.SQL.Add("   AND TRIM(U.USUARIO) = TRIM(USER)");
    q.SQL.Add(" ORDER BY F.PERCENTUAL_MINIMO, F.ID_FAIXA_LIBERACAO_PRECO");  // ties in a fixed order
    q.Open();
    std::vector<Faixa> r;
    // The PERCENTUAL columns hold the limits for both band types, amounts included. A null limit
    // arrives as 0, so a band with a null maximum covers no discount above 0.
    for (; !q.Eof(); q.Next())
        r.push_back({numero(q.FieldByName("PERCENTUAL_MINIMO")), numero(q.FieldByName("PERCENTUAL_MAXIMO")),
                     q.FieldByName("TIPO_FAIXA").AsString()});
    return r;
}

const char* SqlPermissaoUsuario() {
    return "SELECT PERMITE_PREC_FORA_FX_LIBERACAO FROM MERIX_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)";
}

bool PermiteForaFaixa(db::Query& Q_PermissaoUsuario) {
    // Closing first makes the query run again, so a right changed since the last call is seen. No
    // row or a null counts as no right, and any number other than 0 grants it. The query is left
    // open.
    Q_PermissaoUsuario.Close();
    Q_PermissaoUsuario.Open();
    if (Q_PermissaoUsuario.Eof()) return false;
    const db::Field& f = Q_PermissaoUsuario.Fields(0);
    return !f.IsNull() && f.AsFloat() != 0;
}

int FaixaQuantidade(double quantidade, const std::array<db::Value, 6>& limites) {
    // Each limit is the inclusive upper end of its band, and a null next limit makes the current
    // band the last one in use. With limits 10, 50 and then nulls, 10 gives band 1, 30 gives band
    // 2, and 80 also gives band 2. If all limits are null the answer is 1.
    for (int k = 0; k < 5; ++k) {
        const bool ateLimite = !limites[k].isNull() && quantidade <= limites[k].asFloat();
        if (ateLimite || limites[k + 1].isNull()) return k + 1;
    }
    // Reached when the quantity exceeds the limits before the sixth and the sixth is set. That
    // sixth limit is checked only for null, never compared, so the last band has no upper end.
    return 6;
}

double PrecoTabela(const ItemTabela& item, double quantidade) {
    double unitario;
    if (item.variaUnidadeVendida) {
        // The item's own discount counts only in this branch and only if permitted. Price 100 with
        // 10 percent gives 90, and a band amount of -2 makes it 88, since the amount is added with
        // its own sign. Bands count from 1, hence the -1 for the index.
        const double comDesconto =
            item.permiteDesconto ? item.preco - item.preco * item.desconto / 100 : item.preco;
        unitario = comDesconto + item.valorFaixa[FaixaQuantidade(quantidade, item.faixa) - 1];
    } else {
        unitario = item.preco;
    }
    // Surcharge and limit are both taken from unitario, not one from the other, and each is
    // rounded separately. For 88 with 5 and 10 percent at precision 2 they are 4.4 and 8.8, giving
    // 83.6; at precision 0 they are 4 and 9, giving 83.
    const double acrescimo = item.acrescimo == 0 ? 0 : arredonda(unitario * item.acrescimo / 100, item.precisao);
    const double limite =
        item.limiteDesconto == 0 ? 0 : arredonda(unitario * item.limiteDesconto / 100, item.precisao);
    return unitario + acrescimo - limite;
}

std::optional<PrecoItem> ConsultaPrecoTabela(double tabela, double produto, double condicao, double quantidade) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT V.PRECO, V.DESCONTO, V.PERMITE_DESCONTO, V.PRECO_CUSTO, V.VENDA_LIBERADA,");
    q.SQL.Add("       V.VARIACAO_UNIDADE_VENDIDA, V.FAIXA1, V.FAIXA2, V.FAIXA3, V.FAIXA4, V.FAIXA5, V.FAIXA6,");
    q.SQL.Add("       V.VLR_DESCONTO_FAIXA, V.VLR_DESCONTO_FAIXA2, V.VLR_DESCONTO_FAIXA3,");
    q.SQL.Add("       V.VLR_DESCONTO_FAIXA4, V.VLR_DESCONTO_FAIXA5, V.VLR_DESCONTO_FAIXA6,");
    q.SQL.Add("       V.DESCONTO_FAIXA, V.DESCONTO_FAIXA2, V.DESCONTO_FAIXA3, V.DESCONTO_FAIXA4,");
    q.SQL.Add("       V.DESCONTO_FAIXA5, V.DESCONTO_FAIXA6,");
    q.SQL.Add("       NVL(TC.ACRESCIMO, 0) ACRESCIMO, NVL(TC.PRECISAO, 0) PRECISAO,");
    q.SQL.Add("       NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO");
    q.SQL.Add("  FROM MERIX_VEN.V_TABELA_PRECO_VARIACAO V, MERIX_VEN.TABELA_PRECO_CONDICAO TC");
    q.SQL.Add(" WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO");
    q.SQL.Add("   AND V.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO");
    // Both TC conditions carry the outer-join mark. Without it on either one, an item whose table
    // has no row for this condition would vanish; with it, the item is priced with surcharge,
    // precision and limit of 0.
    q.SQL.Add("   AND TC.SEQUENCIAL_TABELA_PRECO(+) = V.SEQUENCIAL_TABELA_PRECO");
    q.SQL.Add("   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = :SEQUENCIAL_CONDICAO_PAGAMENTO");
    // A table priced by condition holds one item per condition: the condition's own first.
    q.SQL.Add(" ORDER BY CASE WHEN V.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO");
    q.SQL.Add("               THEN 0 ELSE 1 END");
    q.ParamByName("SEQUENCIAL_TABELA_PRECO").AsFloat(tabela);
    q.ParamByName("SEQUENCIAL_PRODUTO").AsFloat(produto);
    q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(condicao);
    q.Open();
    if (q.Eof()) return std::nullopt;
    ItemTabela it;
    it.preco = numero(q.FieldByName("PRECO"));
    it.desconto = numero(q.FieldByName("DESCONTO"));
    it.permiteDesconto = numero(q.FieldByName("PERMITE_DESCONTO")) == 1;
    it.precoCusto = numero(q.FieldByName("PRECO_CUSTO"));
    // Kept as a variant so that the caller can still tell a null from 0.
    it.vendaLiberada = q.FieldByName("VENDA_LIBERADA").AsVariant();
    it.variaUnidadeVendida = numero(q.FieldByName("VARIACAO_UNIDADE_VENDIDA")) == 1;
    static const char* const limites[] = {"FAIXA1", "FAIXA2", "FAIXA3", "FAIXA4", "FAIXA5", "FAIXA6"};
    static const char* const valores[] = {"VLR_DESCONTO_FAIXA",  "VLR_DESCONTO_FAIXA2", "VLR_DESCONTO_FAIXA3",
                                          "VLR_DESCONTO_FAIXA4", "VLR_DESCONTO_FAIXA5", "VLR_DESCONTO_FAIXA6"};
    for (int k = 0; k < 6; ++k) {
        // The limit must keep its null, because FaixaQuantidade takes null as the end of the bands
        // in use. Passed through numero it would become a limit of 0.
        it.faixa[k] = q.FieldByName(limites[k]).AsVariant();
        it.valorFaixa[k] = numero(q.FieldByName(valores[k]));
    }
    it.acrescimo = numero(q.FieldByName("ACRESCIMO"));
    it.precisao = numero(q.FieldByName("PRECISAO"));
    it.limiteDesconto = numero(q.FieldByName("LIMITE_DESCONTO"));
    PrecoItem r;
    r.preco = PrecoTabela(it, quantidade);
    r.precoCusto = it.precoCusto;
    r.vendaLiberada = it.vendaLiberada;
    return r;
}

// The arguments are pasted in as SQL text, so cliente and tabela must be bind names or number
// literals, and tabela appears three times. Conditions come from the client's situation and are
// then narrowed by the table's type: 'CA' needs a row in TABELA_PRECO_CONDICAO, 'CO' an item
// priced for the condition, and 'UN' accepts them all. Any other type gives no rows. The text ends
// inside the WHERE clause, so a caller can append a further AND.
std::string SqlCondicoesPermitidas(const std::string& colunas, const std::string& cliente, const std::string& tabela) {
    return "SELECT " + colunas +
           "  FROM MERIX_FIN.CLIENTE C, MERIX_FIN.CONDICAO_SITUACAO S, MERIX_VEN.CONDICAO_PAGAMENTO CP"
           " WHERE C.CODIGO_CLIENTE = " + cliente +
           "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
           "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO"
           "   AND EXISTS (SELECT 1 FROM MERIX_VEN.TABELA_PRECO T, MERIX_VEN.TABELA_PRECO_CONDICAO TC"
           "                WHERE T.SEQUENCIAL_TABELA_PRECO = " + tabela +
           "                  AND T.TIPO_PRECO = 'CA'"
           "                  AND TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
           "                  AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
           "               UNION"
           "               SELECT 1 FROM MERIX_VEN.TABELA_PRECO T, MERIX_VEN.ITEM_PRECO I"
           "                WHERE T.SEQUENCIAL_TABELA_PRECO = " + tabela +
           "                  AND T.TIPO_PRECO = 'CO'"
           "                  AND I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
           "                  AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
           "               UNION"
           "               SELECT 1 FROM MERIX_VEN.TABELA_PRECO T"
           "                WHERE T.SEQUENCIAL_TABELA_PRECO = " + tabela +
           "                  AND T.TIPO_PRECO = 'UN')";
}

bool CondicaoPermitida(double cliente, double tabela, double condicao) {
    db::Query q("Data_Base");
    // The rows matter only by their existence, so a constant is selected. The same statement that
    // can list the permitted conditions thus also checks a single one, and the two cannot drift
    // apart.
    q.SQL.Add(SqlCondicoesPermitidas("1", ":CODIGO_CLIENTE", ":SEQUENCIAL_TABELA_PRECO"));
    q.SQL.Add("   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO");
    q.ParamByName("CODIGO_CLIENTE").AsFloat(cliente);
    q.ParamByName("SEQUENCIAL_TABELA_PRECO").AsFloat(tabela);
    q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(condicao);
    q.Open();
    return !q.Eof();
}

void Recusa(const std::string& texto, ui::MsgDlgType tipo, QWidget* foco) {
    ui::Messages::MessageDlg(texto, tipo, ui::mbOK);
    // Focus moves after the message box has closed, and only to a widget that can take it; foco
    // may be null. Anything else a refusal has to do belongs before ui::Abort.
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
    ui::Abort();
}

double Numero(db::Dataset& d, const char* campo) {
    const db::Field& f = d.FieldByName(campo);
    // A null and a stored 0 look the same to the caller, so test the field itself where the
    // difference matters.
    return f.IsNull() ? 0.0 : f.AsFloat();
}

std::string NumeroSQL(double v) {
    // Infinity and NaN would be written as words that are not SQL numbers, so they become 0.
    if (!std::isfinite(v)) return "0";
    char buf[64];
    // to_chars ignores the locale, so 12.5 keeps its point where a comma would split the SQL. It
    // writes the shortest text that reads back to the same double, so 100000 may appear as 1e+05,
    // which Oracle accepts, and 64 characters are ample.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool TabelaDescentralizada(db::Dataset& Q_Parametros) {
    // A closed or empty dataset has no row to read, so it is ruled out before the field is
    // touched. A missing column, a null or any value but 1 also answers false.
    if (!Q_Parametros.Active() || Q_Parametros.Eof()) return false;
    db::Field* f = Q_Parametros.FindField("TABELA_PRECO_DESCENTRALIZADA");
    return f && !f->IsNull() && f->AsFloat() == 1;
}

}  // namespace liberacao
