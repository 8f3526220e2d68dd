/*
 * Edits one supplier information row of a client and decides whether its value is allowed for its
 * type. The constructor binds three code fields, each with its look-up and search, to the current
 * row; the value's look-up and search also depend on the type already in that row. ValorAceito
 * asks the database whether a type restricts its values, and ExigeValorAceito turns a refusal into
 * a message and an abort. Both are static, so the list's BeforePost applies the same rule as the
 * field's exit. On showing, supplier and type open only for a row being inserted.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Informacao.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_Informacao* F_Entidade2_Cliente_Informacao = nullptr;

namespace {

ui::TDBText* texto(entidade::CamposDetalhe& c, const char* nome, const char* campo) {
    auto* t = ui::component<ui::TDBText>(c.Campos, nome);
    t->setDataSource(c.DS);
    t->setDataField(campo);
    return t;
}

}  // namespace

TF_Entidade2_Cliente_Informacao::TF_Entidade2_Cliente_Informacao(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Cliente_Informacao", QStringLiteral("Cliente Informações")) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "CODIGO_FORNECEDOR", QStringLiteral("Código Fornecedor"));
    DBText1 = texto(*this, "DBText1", "RAZAO_SOCIAL");
    SpeedButton3 = BotaoPesquisa("SpeedButton3", DBEdit1, DBText1, [] {});
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "ID_TIPO_INFORMACAO", QStringLiteral("Tipo Informação"));
    DBText2 = texto(*this, "DBText2", "DESCRICAO");
    SpeedButton1 = BotaoPesquisa("SpeedButton1", DBEdit2, DBText2, [] {});
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "VALOR", QStringLiteral("Valor"));
    DBText3 = texto(*this, "DBText3", "DESCRICAO_VALOR");
    b_valor = BotaoPesquisa("b_valor", DBEdit3, DBText3, [] {});

    // Built after the edits and buttons, because the configuration copies their pointers. Supplier
    // and type name a table, a key and a description column; the value below needs its own exit,
    // since its description is found by type and value together.
    Fornecedor = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit1, .botao = SpeedButton3, .descricao = "RAZAO_SOCIAL", .tabela = "MERIX_MAT.Fornecedor",
        .coluna = "Razao_Social", .chave = "Codigo_Fornecedor",
        .pesquisa = [] {
            return entidade::PesquisaGlobal(
                "SELECT CODIGO_FORNECEDOR \"Código\", Razao_social \"Razão Social\" FROM Merix_MAT.FORNECEDOR "
                "WHERE Razao_social LIKE :WordSearch",
                1, true);
        }});
    Tipo = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit2, .botao = SpeedButton1, .descricao = "DESCRICAO", .tabela = "MERIX_fin.tipo_informacao",
        .coluna = "descricao", .chave = "id_tipo_informacao",
        .pesquisa = [] {
            return entidade::PesquisaGlobal(
                "SELECT ID_TIPO_INFORMACAO \"Código\", Descricao \"Descrição\" FROM Merix_Fin.TIPO_INFORMACAO "
                "WHERE Descricao LIKE :WordSearch",
                1, true);
        }});
    Valor = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit3,
        .botao = b_valor,
        .saida =
            [this] {
                db::Query& q = *MainTable;
                const db::Value tipo = q.FieldByName("ID_TIPO_INFORMACAO").AsVariant();
                const db::Value valor = q.FieldByName("VALOR").AsVariant();
                // The type is bound, not spliced, into the look-up's condition.
                db::Query k("Data_Base");
                k.SQL.Add("SELECT descricao FROM merix_fin.tipo_informacao_valor WHERE valor = :valor "
                          "AND id_tipo_informacao = :id_tipo_informacao");
                k.ParamByName("valor").AsString(valor.asString());
                k.ParamByName("id_tipo_informacao").AsVariant(tipo);
                k.Open();
                // An unknown value empties the description before the value is judged, so the text
                // of the previous value does not remain. For a type that does not restrict its
                // values this is a normal result: the typed value stays, without a description.
                q.FieldByName("DESCRICAO_VALOR").AsVariant(k.Eof() ? db::Value() : k.Fields(0).AsVariant());
                ExigeValorAceito(tipo, valor);
            },
        .pesquisa =
            [this] {
                return entidade::PesquisaGlobal(
                    "SELECT valor \"Valor\", Descricao \"Descrição\" FROM merix_fin.tipo_informacao_valor "
                    "WHERE id_tipo_informacao = :id_tipo_informacao AND Descricao LIKE :WordSearch",
                    1, true, {{"id_tipo_informacao", MainTable->FieldByName("ID_TIPO_INFORMACAO").AsVariant()}});
            }});
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(460);
}

bool TF_Entidade2_Cliente_Informacao::ValorAceito(const db::Value& idTipo, const db::Value& valor) {
    // Only a restricao_valor of 1 turns the check on; with anything else each value is accepted
    // without reading the list of values.
    if (U_MERIX::BuscaCampo("merix_fin.tipo_informacao", "restricao_valor", "id_tipo_informacao", "", idTipo)
            .asFloat() != 1)
        return true;
    db::Query k("Data_Base");
    k.SQL.Add("select /*PRG#4358*/ 1 from merix_fin.tipo_informacao_valor ");
    k.SQL.Add(" where id_tipo_informacao = :id_tipo_informacao ");
    k.SQL.Add("   and valor = :valor ");
    k.ParamByName("id_tipo_informacao").AsVariant(idTipo);
    k.ParamByName("valor").AsString(valor.asString());
    k.Open();
    return !k.Eof();
}

// Returns only for an accepted value, so callers need no result to test. In the list's BeforePost
// the abort keeps the row from being posted.
void TF_Entidade2_Cliente_Informacao::ExigeValorAceito(const db::Value& idTipo, const db::Value& valor) {
    if (ValorAceito(idTipo, valor)) return;
    ui::Messages::MessageBox("Valor inválido para este tipo de informação !", ui::Application::instance().Title,
                             ui::MB_OK | ui::MB_ICONERROR);
    ui::Abort();
}

void TF_Entidade2_Cliente_Informacao::HabilitaChave(bool habilita) {
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, SpeedButton3, DBEdit2, SpeedButton1})
        w->setEnabled(habilita);
}

void TF_Entidade2_Cliente_Informacao::FormShow() {
    TDetalheRegistro::FormShow();
    // Only the value of a stored row may change.
    HabilitaChave(MainTable && MainTable->State() == db::dsInsert);
}
