/*
 * Edits one entry-category account row of a supplier in a window of its own. PreparaDetalhe has to
 * run before the window is shown: it remembers the supplier, opens the query on one row and, on
 * request, starts a new one. The exit handlers turn what is typed or picked into descriptions on
 * screen, while ChecaAntesDeGravar, hooked to BeforePost, repeats the lookups and fills in the
 * keys that are stored. Account lookups share the company chosen by Empresa(), and after a save
 * the supplier window is told to reload its list.
 */
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Conta_Categoria.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/ContasEntidade.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Set by the constructor and cleared by the destructor, so it is non-null while the latest window
// lives. The supplier window hands it to the holder that frees the window.
TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria = nullptr;

namespace {

// Accounts that take supplier entries and belong to company :EMPRESA (its own or those of the
// companies that report to it).
const char* const kContasDaEmpresa =
    " FROM MERIX_FIS.CONTA_CONTABIL C"
    " WHERE EXISTS (SELECT 1 FROM MERIX_FIS.CONTA_CONTABIL_FORNECEDOR CF"
    "                WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)"
    "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL F"
    "                                                            WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// Null becomes an empty text, so a lookup that finds nothing leaves a blank label.
QString texto(const db::Value& v) { return QString::fromStdString(v.isNull() ? std::string() : v.asString()); }

// Being noreturn matters to the callers: they go straight on to use what was just checked, with no
// else branch.
[[noreturn]] void recusa(const std::string& mensagem, QWidget* foco) {
    entidade::Recusa(mensagem, ui::MB_ICONERROR, foco, {});
}

// The company may be used by the user and has a chart of accounts.
bool empresaComPlano(const db::Value& empresa) {
    // COUNT(*) gives one row even when nothing matches, so the first field can be read without
    // testing for end of data.
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT COUNT(*) FROM MERIX_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA AND MERIX.PERMISSAO_EMPRESA("
        "E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = "
        "E.CODIGO_EMPRESA)");
    q.ParamByName("EMPRESA").AsVariant(empresa);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

}  // namespace

TF_Entidade2_Fornecedor_Conta_Categoria::TF_Entidade2_Fornecedor_Conta_Categoria(
    QWidget* owner, entidade::IJanelaFornecedor& fornecedor)
    : TSubJanelaFornecedor(owner, "F_Entidade2_Fornecedor_Conta_Categoria", QStringLiteral("Conta Categoria"),
                           fornecedor) {
    qryContaCategoria.Name = "qryContaCategoria";
    // History and company are outer joined because both may be empty in the row; category and
    // account are inner joined. The aliased columns, such as numero_conta, exist for typing and
    // display, while CC.* brings the columns that are written back.
    qryContaCategoria.SQL.Add(
        "SELECT /*PRG # 4372*/ CC.*, CE.DESCRICAO descricao_categoria_entrada, C.CONTA numero_conta,"
        " C.DESCRICAO descricao_conta, H.CODIGO_HISTORICO codigo_historico, H.DESCRICAO descricao_historico,"
        " E.RAZAO_SOCIAL razao_social_empresa"
        " FROM MERIX_MAT.CONTA_CATEGORIA CC, MERIX_MAT.CATEGORIA_NOTA_ENTRADA CE, MERIX_FIS.CONTA_CONTABIL C,"
        " MERIX_FIS.HISTORICO H, MERIX_FIS.EMPRESA E"
        " WHERE CE.SEQUENCIAL_CATEGORIA_ENTRADA = CC.SEQUENCIAL_CATEGORIA_ENTRADA"
        "   AND C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL"
        "   AND H.ID_HISTORICO(+) = CC.ID_HISTORICO"
        "   AND E.CODIGO_EMPRESA(+) = CC.CODIGO_EMPRESA"
        "   AND CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
        "   AND CC.SEQUENCIAL_CONTA_CATEGORIA = :sequencial_conta_categoria");
    // The statements name the table's own columns only. Joined fields such as NUMERO_CONTA can be
    // edited in the dataset but reach the table through the keys that ChecaAntesDeGravar sets.
    usqlContaCategoria.InsertSQL.setText(
        "INSERT INTO MERIX_MAT.CONTA_CATEGORIA (SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL, ID_HISTORICO, CODIGO_EMPRESA) VALUES (:SEQUENCIAL_CONTA_CATEGORIA, "
        ":SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CONTA_CONTABIL, :ID_HISTORICO, :CODIGO_EMPRESA)");
    // The OLD_ parameter carries the key as it was read, so the row is found by its stored key.
    usqlContaCategoria.ModifySQL.setText(
        "UPDATE MERIX_MAT.CONTA_CATEGORIA SET SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA, "
        "CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, ID_HISTORICO = "
        ":ID_HISTORICO, CODIGO_EMPRESA = :CODIGO_EMPRESA WHERE SEQUENCIAL_CONTA_CATEGORIA = "
        ":OLD_SEQUENCIAL_CONTA_CATEGORIA");
    usqlContaCategoria.DeleteSQL.setText(
        "DELETE FROM MERIX_MAT.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA");
    // Runs inside Insert(), so fornecedor_ must already hold the supplier by then; PreparaDetalhe
    // assigns it first.
    qryContaCategoria.OnNewRecord = [this](db::Dataset& ds) {
        ds.FieldByName("SEQUENCIAL_CONTA_CATEGORIA").AsFloat(U_MERIX::ProximoSequencial("MERIX_MAT.SQ_CONTA_CATEGORIA"));
        ds.FieldByName("CODIGO_FORNECEDOR").AsInteger(fornecedor_);
    };
    // An exception raised in this hook stops the post, which is how a refused check keeps the row
    // from being written.
    qryContaCategoria.BeforePost = [this](db::Dataset&) { ChecaAntesDeGravar(); };
    Restricao = "MERIX_MAT.MAT0135_0001";
    TextoRestricao = "Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas.";
    TextoFalha = "Erro durante a gravação dos dados.";

    DBEdit4 = Campo<ui::TDBEdit>("DBEdit4", "CODIGO_EMPRESA", QStringLiteral("Empresa"));
    DBText4 = ui::component<ui::TDBText>(Campos, "DBText4");
    DBText4->setDataSource(DS);
    DBText4->setDataField("RAZAO_SOCIAL_EMPRESA");
    b_pesquisaEmpresa = BotaoPesquisa("b_pesquisaEmpresa", DBEdit4, DBText4, [this] { b_pesquisaEmpresaClick(); });
    // The exit handler is also what the search button runs after a choice, so typed and picked
    // companies get their name in the same way.
    DBEdit4->OnExit = [this] { DBEdit4Exit(); };
    dbeCategEntrada =
        Campo<ui::TDBEdit>("dbeCategEntrada", "SEQUENCIAL_CATEGORIA_ENTRADA", QStringLiteral("Categoria Entrada"));
    lbCtaEntrada = ui::component<ui::TLabel>(Campos, "lbCtaEntrada");
    sbPesquisaCategoriaEntrada = BotaoPesquisa("sbPesquisaCategoriaEntrada", dbeCategEntrada, lbCtaEntrada,
                                               [this] { sbPesquisaCategoriaEntradaClick(); });
    dbeCategEntrada->OnExit = [this] { dbeCategEntradaExit(); };
    // The edit is bound to the account number, not to CODIGO_CONTA_CONTABIL. The number is turned
    // into the key at posting, because the same number is looked up per company.
    dbeCtaContabil = Campo<ui::TDBEdit>("dbeCtaContabil", "NUMERO_CONTA", QStringLiteral("Conta Contábil"));
    lbCtaContabil = ui::component<ui::TLabel>(Campos, "lbCtaContabil");
    sbPesquisaContaContabil = BotaoPesquisa("sbPesquisaContaContabil", dbeCtaContabil, lbCtaContabil,
                                            [this] { sbPesquisaContaContabilClick(); });
    dbeCtaContabil->OnExit = [this] { dbeCtaContabilExit(); };
    // The user types CODIGO_HISTORICO, but the row stores ID_HISTORICO, which is resolved at
    // posting.
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "CODIGO_HISTORICO", QStringLiteral("Histórico"));
    DBText3 = ui::component<ui::TDBText>(Campos, "DBText3");
    DBText3->setDataSource(DS);
    DBText3->setDataField("DESCRICAO_HISTORICO");
    b_historico = BotaoPesquisa("b_historico", DBEdit3, DBText3, [this] { b_historicoClick(); });
    DBEdit3->OnExit = [this] { DBEdit3Exit(); };
    F_Entidade2_Fornecedor_Conta_Categoria = this;
}

TF_Entidade2_Fornecedor_Conta_Categoria::~TF_Entidade2_Fornecedor_Conta_Categoria() {
    // The comparison keeps a newer window's pointer intact if an older window is destroyed after
    // the newer one was created.
    if (F_Entidade2_Fornecedor_Conta_Categoria == this) F_Entidade2_Fornecedor_Conta_Categoria = nullptr;
}

// Loads the row with key CSequencial for supplier CFornec, or begins a new one. For example,
// PreparaDetalhe(57, 0, true) binds 0 and 57, opens the query and inserts a row that OnNewRecord
// fills with a fresh sequence number and supplier 57.
void TF_Entidade2_Fornecedor_Conta_Categoria::PreparaDetalhe(int CFornec, int CSequencial, bool Insere) {
    fornecedor_ = CFornec;
    // The query is closed before its parameters change so that Open runs it again with the new
    // values.
    qryContaCategoria.Close();
    qryContaCategoria.ParamByName("sequencial_conta_categoria").AsInteger(CSequencial);
    qryContaCategoria.ParamByName("CODIGO_FORNECEDOR").AsFloat(CFornec);
    qryContaCategoria.Open();
    if (Insere) qryContaCategoria.Insert();
}

// Reuses the remembered supplier, so further rows can be entered without going back to the
// supplier window.
void TF_Entidade2_Fornecedor_Conta_Categoria::NovaLinha() { PreparaDetalhe(fornecedor_, 0, true); }

// The supplier window's list has a query of its own and would go on showing the old rows without
// this call.
void TF_Entidade2_Fornecedor_Conta_Categoria::DepoisDeSalvar() { Fornecedor.AtualizaGridContabilidade(fornecedor_); }

// The account search, the exit check and the check before posting all take the company from here,
// so a number is judged under the same company at each stage. With a null company in the row and
// current company 3, the result is 3.
double TF_Entidade2_Fornecedor_Conta_Categoria::Empresa() {
    const db::Field& e = qryContaCategoria.FieldByName("CODIGO_EMPRESA");
    return e.IsNull() ? double(U_MERIX::EmpresaAtual()) : e.AsFloat();
}

// A null campo stands for a change of the whole row, in which case the account label is refreshed
// too.
void TF_Entidade2_Fornecedor_Conta_Categoria::AtualizaRotulos(db::Field* campo) {
    dbeCategEntradaExit();
    // The account's warning belongs to the row shown and to its own fields, not to every field
    // typed after it.
    if (campo && campo->FieldName() != "NUMERO_CONTA" && campo->FieldName() != "CODIGO_EMPRESA") return;
    // The exit handler aborts after warning about an unknown account. A label refresh must not
    // pass that abort on to the dataset event, so it ends here; other exceptions still get
    // through.
    try {
        dbeCtaContabilExit();
    } catch (const ui::EAbort&) {
    }
}

// The member hides the function of the same name, so the namespace qualifier is what keeps this
// from calling itself.
void TF_Entidade2_Fornecedor_Conta_Categoria::VerificaContasParametrizadas(double codigoEmpresa) {
    entidade::VerificaContasParametrizadas(entidade::kContasFornecedor, codigoEmpresa);
}

// Offers active categories, in line with the ativa test made before posting. The 2 goes with the
// position of the code in the select list, so reordering the columns means changing it too.
void TF_Entidade2_Fornecedor_Conta_Categoria::sbPesquisaCategoriaEntradaClick() {
    EscreveEscolha("SEQUENCIAL_CATEGORIA_ENTRADA",
                   entidade::PesquisaGlobal("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_ENTRADA \"Categoria "
                                            "Entrada\" FROM MERIX_MAT.CATEGORIA_NOTA_ENTRADA WHERE ativa = 1 AND "
                                            "UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO",
                                            2, true),
                   dbeCategEntrada, [this] { dbeCategEntradaExit(); });
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCategEntradaExit() {
    // Clearing comes first so that the early returns below leave no description from a previous
    // row.
    lbCtaEntrada->clear();
    if (!qryContaCategoria.Active()) return;
    const db::Field& c = qryContaCategoria.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA");
    if (c.IsNull()) return;
    lbCtaEntrada->setText(texto(U_MERIX::BuscaCampo("MERIX_MAT.CATEGORIA_NOTA_ENTRADA", "Descricao",
                                                    "SEQUENCIAL_CATEGORIA_ENTRADA", "", c.AsVariant())));
}

void TF_Entidade2_Fornecedor_Conta_Categoria::sbPesquisaContaContabilClick() {
    dbeCtaContabil->setFocus(Qt::OtherFocusReason);
    const db::Field& e = qryContaCategoria.FieldByName("CODIGO_EMPRESA");
    // A row without a company passes 0 here, which widens the warning to the accounts of all
    // companies, while the search below is bound to Empresa().
    VerificaContasParametrizadas(e.IsNull() ? 0 : e.AsFloat());
    EscreveEscolha("NUMERO_CONTA",
                   entidade::PesquisaGlobal5(entidade::PesquisaContasCategoria(entidade::kContasFornecedor), 1, 2, 3,
                                             "", {{"EMPRESA", db::Value(int64_t(Empresa()))}}),
                   dbeCtaContabil,
                   [this] { dbeCtaContabilExit(); });
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCtaContabilExit() {
    if (!qryContaCategoria.Active()) return;
    const db::Field& n = qryContaCategoria.FieldByName("NUMERO_CONTA");
    // A blank number is let through with an empty label while the user is still typing;
    // ChecaAntesDeGravar is what demands one.
    if (n.IsNull() || n.AsString().empty()) {
        lbCtaContabil->clear();
        return;
    }
    db::Query q("Data_Base");
    // The shared fragment starts with a space and ends inside its WHERE clause, so a column list
    // goes before it and further AND conditions after it.
    q.SQL.Add(std::string("SELECT C.DESCRICAO") + kContasDaEmpresa + " AND C.CONTA = :CONTA");
    q.ParamByName("EMPRESA").AsFloat(Empresa());
    q.ParamByName("CONTA").AsString(n.AsString());
    q.Open();
    if (q.Eof()) {
        ui::Messages::MessageBox("Não foi localizado conta contábil para empresa, ou não existe no Korvanti!",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        // Label and focus are settled before Abort, since Abort throws and nothing after it would
        // run.
        lbCtaContabil->clear();
        dbeCtaContabil->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    lbCtaContabil->setText(QString::fromStdString(q.Fields(0).AsString()));
}

void TF_Entidade2_Fornecedor_Conta_Categoria::b_historicoClick() {
    EscreveEscolha("CODIGO_HISTORICO",
                   entidade::PesquisaGlobal("SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\" FROM "
                                            "MERIX_FIS.Historico WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO",
                                            2, true),
                   DBEdit3, [this] { DBEdit3Exit(); });
}

void TF_Entidade2_Fornecedor_Conta_Categoria::DBEdit3Exit() {
    DBText3->clear();
    if (!qryContaCategoria.Active()) return;
    db::Field& c = qryContaCategoria.FieldByName("CODIGO_HISTORICO");
    if (c.IsNull() || c.AsString().empty()) return;
    // The description is a dataset field, and writing it needs an editing state. A row being
    // inserted is already in one and is left as it is.
    if (qryContaCategoria.State() == db::dsBrowse) qryContaCategoria.Edit();
    // An unknown code gives a null description here with no message; the refusal comes when the
    // row is posted.
    qryContaCategoria.FieldByName("DESCRICAO_HISTORICO")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.Historico", "Descricao", "Codigo_Historico", "", c.AsVariant()));
}

void TF_Entidade2_Fornecedor_Conta_Categoria::b_pesquisaEmpresaClick() {
    EscreveEscolha("CODIGO_EMPRESA", entidade::PesquisaEmpresaComPlano(),
                   DBEdit4, [this] { DBEdit4Exit(); });
}

// Fills in the name only. Whether the user may use the company, and whether it has a chart of
// accounts, is tested by empresaComPlano at posting.
void TF_Entidade2_Fornecedor_Conta_Categoria::DBEdit4Exit() {
    DBText4->clear();
    if (!qryContaCategoria.Active()) return;
    const db::Field& c = qryContaCategoria.FieldByName("CODIGO_EMPRESA");
    if (c.IsNull()) return;
    if (qryContaCategoria.State() == db::dsBrowse) qryContaCategoria.Edit();
    qryContaCategoria.FieldByName("RAZAO_SOCIAL_EMPRESA")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "razao_social", "CODIGO_EMPRESA", "", c.AsVariant()));
}

// Checks history, account, company and category in that order and stops at the first refusal, with
// the focus on the field at fault. On the way it sets ID_HISTORICO and CODIGO_CONTA_CONTABIL from
// what was typed.
void TF_Entidade2_Fornecedor_Conta_Categoria::ChecaAntesDeGravar() {
    db::Dataset& q = qryContaCategoria;
    const db::Field& historico = q.FieldByName("CODIGO_HISTORICO");
    db::Value id;
    if (!historico.IsNull() && !historico.AsString().empty()) {
        id = U_MERIX::BuscaCampo("MERIX_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", historico.AsVariant());
        // A typed code that names no history would post the row without one, silently.
        if (id.isNull()) recusa("Histórico informado não está cadastrado!", DBEdit3);
    }
    // With no code typed, id is still null, so erasing the code also removes the history from the
    // stored row.
    q.FieldByName("ID_HISTORICO").AsVariant(id);

    const db::Field& numero = q.FieldByName("NUMERO_CONTA");
    if (numero.IsNull() || numero.AsString().empty()) recusa("A conta contábil deve ser informada!", dbeCtaContabil);
    db::Query conta("Data_Base");
    conta.SQL.Add(std::string("SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA, "
                              "MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) FILHOS") +
                  kContasDaEmpresa + " AND C.CONTA = :CONTA");
    conta.ParamByName("EMPRESA").AsFloat(Empresa());
    conta.ParamByName("CONTA").AsString(numero.AsString());
    conta.Open();
    // End of data has to be tested before ATIVA and FILHOS are read, as there is no row to read
    // them from otherwise.
    if (conta.Eof())
        recusa("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!", dbeCtaContabil);
    if (conta.FieldByName("ATIVA").AsInteger() == 0) recusa("Conta Contábil informada está desativada!!", dbeCtaContabil);
    // A nonzero FILHOS means the account has accounts below it; entries go to leaf accounts.
    if (conta.FieldByName("FILHOS").AsInteger() != 0)
        recusa("Conta Contábil informada não é de último nível!!", dbeCtaContabil);
    q.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant(conta.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant());

    const db::Field& empresa = q.FieldByName("CODIGO_EMPRESA");
    // A null company is accepted and skips the test; the row is then stored without one.
    if (!empresa.IsNull() && !empresaComPlano(empresa.AsVariant()))
        recusa("A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!",
               DBEdit4);

    db::Value ativa = U_MERIX::BuscaCampo("MERIX_MAT.CATEGORIA_NOTA_ENTRADA", "ativa", "SEQUENCIAL_CATEGORIA_ENTRADA",
                                          "", q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").AsVariant());
    // Null covers both a blank category and a code that does not exist. A category deactivated
    // since the row was created is refused as well when the row is saved again.
    if (ativa.isNull() || ativa.asInt() == 0) recusa("A categoria informada não está ativa!", dbeCategEntrada);
}
