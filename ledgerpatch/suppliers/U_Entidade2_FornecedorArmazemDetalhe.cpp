/*
 * Builds the edit form for one warehouse row and fills the columns that follow from a typed code.
 * Each exit handler reads its code from MainTable, looks it up in the database and writes the
 * result back to the same row, and does nothing unless Editando() is true. The CEP and unit search
 * buttons pass their choice to EscreveEscolha along with the same exit handler that serves typed
 * input. The "+" buttons only open a registration window and copy nothing back. Controls are bound
 * by column name, so the query behind the form has to supply every column named here.
 */
#include "ledgerpatch/suppliers/U_Entidade2_FornecedorArmazemDetalhe.h"

#include "framework/C_Global_Form5.h"
#include "framework/U_CEP.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Unidade_Medida.h"
#include "platform/db/Query.h"

TF_Entidade2_FornecedorArmazemDetalhe* F_Entidade2_FornecedorArmazemDetalhe = nullptr;

TF_Entidade2_FornecedorArmazemDetalhe::TF_Entidade2_FornecedorArmazemDetalhe(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_FornecedorArmazemDetalhe", QStringLiteral("Armazém Detalhe")) {
    // Creates and binds the text but gives it no form row, which is why city and state get theirs
    // through addRow below.
    auto texto = [this](const char* nome, const char* campo) {
        auto* t = ui::component<ui::TDBText>(Campos, nome);
        t->setDataSource(DS);
        t->setDataField(campo);
        return t;
    };
    dbdtCODIGO_FORNECEDOR = Campo<ui::TDBEdit>("dbdtCODIGO_FORNECEDOR", "CODIGO_FORNECEDOR", QStringLiteral("Fornecedor"));
    dbtRAZAO_SOCIAL = texto("dbtRAZAO_SOCIAL", "RAZAO_SOCIAL");
    // The click handler is empty because the supplier can't be chosen here; the button is disabled
    // just below.
    bFornecedor = BotaoPesquisa("bFornecedor", dbdtCODIGO_FORNECEDOR, dbtRAZAO_SOCIAL, [] {});
    // The supplier is the one of the supplier window's new row.
    dbdtCODIGO_FORNECEDOR->setEnabled(false);
    bFornecedor->setEnabled(false);
    dbdtCODIGO_FORNECEDOR->OnExit = [this] { dbdtCODIGO_FORNECEDORExit(); };
    dbdtNOME = Campo<ui::TDBEdit>("dbdtNOME", "NOME", QStringLiteral("Nome Armazém"));
    dbdtNOME->setCharCase(ui::TEditCharCase::ecUpperCase);
    dbdtCEP = Campo<ui::TDBEdit>("dbdtCEP", "CEP", QStringLiteral("CEP"));
    bCadRegiao = ui::component<ui::TSpeedButton>(Campos, "bCadRegiao");
    bCadRegiao->setCaption(QStringLiteral("+"));
    bCadRegiao->setToolTip(QStringLiteral("Cadastrar Cep"));
    bCadRegiao->OnClick = [this] { bCadRegiaoClick(); };
    // bCadRegiao is passed as an argument here, so it has to be created before this call;
    // bCadUnidade and bUnidade follow the same order.
    bCEP = BotaoPesquisa("bCEP", dbdtCEP, bCadRegiao, [this] { bCEPClick(); });
    dbdtCEP->OnExit = [this] { dbdtCEPExit(); };
    dbdtENDERECO = Campo<ui::TDBEdit>("dbdtENDERECO", "ENDERECO", QStringLiteral("Endereço"));
    dbdtENDERECO->setCharCase(ui::TEditCharCase::ecUpperCase);
    dbdtBAIRRO = Campo<ui::TDBEdit>("dbdtBAIRRO", "BAIRRO", QStringLiteral("Bairro"));
    dbdtBAIRRO->setCharCase(ui::TEditCharCase::ecUpperCase);
    dbtCIDADE = texto("dbtCIDADE", "CIDADE");
    Form->addRow(QStringLiteral("Cidade"), dbtCIDADE);
    dbtESTADO = texto("dbtESTADO", "ESTADO");
    Form->addRow(QStringLiteral("UF"), dbtESTADO);
    dbdtFONE = Campo<ui::TDBEdit>("dbdtFONE", "FONE", QStringLiteral("Fone"));
    dbdtUnidade = Campo<ui::TDBEdit>("dbdtUnidade", "UNIDADE_MEDIDA", QStringLiteral("Unidade Medida"));
    dbdtUnidade->setCharCase(ui::TEditCharCase::ecUpperCase);
    bCadUnidade = ui::component<ui::TSpeedButton>(Campos, "bCadUnidade");
    bCadUnidade->setCaption(QStringLiteral("+"));
    bCadUnidade->OnClick = [this] { bCadUnidadeClick(); };
    bUnidade = BotaoPesquisa("bUnidade", dbdtUnidade, bCadUnidade, [this] { bUnidadeClick(); });
    dbdtUnidade->OnExit = [this] { dbdtUnidadeExit(); };
    dbmOBSERVACAO = Campo<ui::TDBMemo>("dbmOBSERVACAO", "OBSERVACAO", QStringLiteral("Observação"));
    dbnCAPACIDADE = Campo<ui::TDBNumEdit>("dbnCAPACIDADE", "CAPACIDADE_ARMAZENAMENTO",
                                          QStringLiteral("Capacidade de Armazenamento"));
    dbnCAPACIDADE->setDecimals(3);
    PrimeiroCampo = dbdtNOME;
    F_Entidade2_FornecedorArmazemDetalhe = this;
}

TF_Entidade2_FornecedorArmazemDetalhe::~TF_Entidade2_FornecedorArmazemDetalhe() {
    // Clears the global only if it still points here: when a second window has been built
    // meanwhile, destroying the first must not wipe the second's pointer.
    if (F_Entidade2_FornecedorArmazemDetalhe == this) F_Entidade2_FornecedorArmazemDetalhe = nullptr;
}

void TF_Entidade2_FornecedorArmazemDetalhe::FormShow() {
    TDetalheRegistro::FormShow();
    // The supplier field is disabled, so the user can't trigger its exit; the name is looked up
    // here instead.
    dbdtCODIGO_FORNECEDORExit();
}

void TF_Entidade2_FornecedorArmazemDetalhe::dbdtCODIGO_FORNECEDORExit() {
    if (!Editando()) return;
    const db::Field& c = MainTable->FieldByName("CODIGO_FORNECEDOR");
    // Stays Null when the row has no supplier code, so the write below empties RAZAO_SOCIAL
    // instead of leaving an earlier name.
    db::Value nome;
    if (!c.IsNull())
        nome = U_MERIX::BuscaCampo("merix_mat.fornecedor", "razao_social", "codigo_fornecedor", "", c.AsVariant());
    MainTable->FieldByName("RAZAO_SOCIAL").AsVariant(nome);
}

void TF_Entidade2_FornecedorArmazemDetalhe::bCEPClick() {
    dbdtCEP->setFocus(Qt::OtherFocusReason);
    const db::Value cep = entidade::PesquisaGlobal2(
        "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\" "
        "FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
        1, 3, 1);
    // A Null result means nothing was chosen, and the row keeps its present CEP and address.
    if (cep.isNull()) return;
    EscreveEscolha("CEP", db::Value(cep.asString()), dbdtCEP, [this] { dbdtCEPExit(); });
}

// Refreshes street, city and state from the CEP on each exit while editing, so a known CEP
// replaces an ENDERECO typed by hand. BAIRRO is not in the query and is never touched.
void TF_Entidade2_FornecedorArmazemDetalhe::dbdtCEPExit() {
    if (!Editando()) return;
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT CEP.LOGRADOURO, CEP.CODIGO_CIDADE, C.DESCRICAO, C.UF FROM merix_fin.cep CEP, merix_fin.cidade C "
        "WHERE C.ID_CIDADE = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP");
    q.ParamByName("CEP").AsString(MainTable->FieldByName("CEP").AsString());
    q.Open();
    // With an unknown CEP the three derived columns are emptied, so they can't describe a previous
    // CEP; the typed CEP itself stays.
    if (q.Eof()) {
        for (const char* c : {"CIDADE", "ENDERECO", "ESTADO"}) MainTable->FieldByName(c).Clear();
        return;
    }
    // Field indexes follow the select list: 0 street, 1 city code (not used), 2 city name, 3
    // state. Reordering the columns means changing these numbers.
    MainTable->FieldByName("CIDADE").AsVariant(q.Fields(2).AsVariant());
    MainTable->FieldByName("ENDERECO").AsVariant(q.Fields(0).AsVariant());
    MainTable->FieldByName("ESTADO").AsVariant(q.Fields(3).AsVariant());
}

// The new CEP isn't brought back to the row; the user types or searches it afterwards, which runs
// the lookup.
void TF_Entidade2_FornecedorArmazemDetalhe::bCadRegiaoClick() {
    auto* cep = new TF_CEP(this);
    cep->ShowModal();
    cep->Free();
}

void TF_Entidade2_FornecedorArmazemDetalhe::bUnidadeClick() {
    dbdtUnidade->setFocus(Qt::OtherFocusReason);
    const db::Value u = entidade::PesquisaGlobal(
        "SELECT DESCRICAO \"Descrição\", CODIGO_UNIDADE_MEDIDA \"Código\" FROM MERIX_MAT.UNIDADE_MEDIDA ORDER BY DESCRICAO",
        2, false);
    if (u.isNull()) return;
    EscreveEscolha("UNIDADE_MEDIDA", db::Value(u.asString()), dbdtUnidade, [this] { dbdtUnidadeExit(); });
}

void TF_Entidade2_FornecedorArmazemDetalhe::dbdtUnidadeExit() {
    if (!Editando()) return;
    db::Field& u = MainTable->FieldByName("UNIDADE_MEDIDA");
    // A row without a unit is left as it is, with no lookup.
    if (u.IsNull() || u.AsString().empty()) return;
    // Searches and returns the same column, so the field ends up with the code as the table holds
    // it: "kg" is searched as "KG" and replaced by the lookup's result. Going through QString also
    // uppercases accented letters, which a byte-by-byte conversion would miss.
    u.AsVariant(U_MERIX::BuscaCampo("MERIX_MAT.UNIDADE_MEDIDA", "codigo_unidade_medida", "codigo_unidade_medida", "",
                                    db::Value(QString::fromStdString(u.AsString()).toUpper().toStdString())));
}

void TF_Entidade2_FornecedorArmazemDetalhe::bCadUnidadeClick() {
    dbdtUnidade->setFocus(Qt::OtherFocusReason);
    // The window is shown through the global pointer handed to janela, so janela must be built
    // first and stay in scope until ShowModal returns.
    fw::JanelaTemporaria<TF_Unidade_Medida, fw::Liberacao::Free> janela(F_Unidade_Medida, new TF_Unidade_Medida());
    F_Unidade_Medida->ShowModal();
}
