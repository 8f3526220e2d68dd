// The carrier's cargo insurance policies (under the user's insurance right) and debt clearance
// certificates, each row written as soon as it is posted or deleted.
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_CND.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Seguro.h"
#include "platform/ui/Application.h"

using namespace entidade;

namespace {

// Shared by the two places that check the right: Seguro before an operation starts, and BeforePost
// when a row is posted.
const char* const kSemPermissao = "Atenção! Usuário sem permissão para editar dados do seguro!";

// A refused row: the warning, the focus on the sub-window's control when it can take it.
[[noreturn]] void recusa(const std::string& texto, QWidget* foco) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
    // The focus has to move before Abort, because Abort leaves by exception. A null foco means
    // that the refusal does not belong to one control.
    if (foco && !foco->hasFocus() && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    ui::Abort();
}

// Drops the time of day by truncating to the whole number of days: 45000.75 becomes 45000. New
// rows therefore start with plain dates, which compare evenly in BeforePost.
double hoje() { return double(int64_t(U_MERIX::DataHoraServidor())); }

}  // namespace

// Sets up both queries and their handlers: AfterInsert fills key, carrier and default dates,
// BeforePost checks the row, AfterPost and AfterDelete pass the change to AplicaLista. It must run
// before CriaSeguroCND, which ties the grids to the data sources made here.
void TF_Entidade2_Transportadora::CriaListasSeguroCND() {
    qryTransportadora_Seguro.Name = "qryTransportadora_Seguro";
    // With cached updates a post or delete only changes the row in memory; without the AplicaLista
    // calls in the two After handlers it would stay there.
    qryTransportadora_Seguro.CachedUpdates = true;
    qryTransportadora_Seguro.SQL.Add(
        "SELECT * FROM MERIX_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA "
        "ORDER BY ID_TRANSPORTADORA_SEGURO");
    // NOME_SEGURADORA is a column of the policy table itself, not a join. The name that the edit
    // window looks up is saved with the policy, and this query does not pick up a later renaming
    // of the insurer.
    MontaAtualizacao(updQryTransportadora_Seguro, "MERIX_VEN.TRANSPORTADORA_SEGURO", "ID_TRANSPORTADORA_SEGURO",
                     {"ID_TRANSPORTADORA_SEGURO", "SEQUENCIAL_TRANSPORTADORA", "ID_SEGURADORA", "NOME_SEGURADORA",
                      "NUMERO_APOLICE", "DATA_CONTRATO", "DATA_VALIDADE", "VALOR_LIMITE_APOLICE",
                      "VALOR_LIMITE_FRACIONADO", "DATA_CRIACAO", "USUARIO_CRIACAO"});
    qryTransportadora_Seguro.UpdateObject = &updQryTransportadora_Seguro;
    DsQryTransportadora_Seguro = new ui::TDataSource("DsQryTransportadora_Seguro", this, &qryTransportadora_Seguro);
    qryTransportadora_Seguro.AfterOpen = [](db::Dataset& ds) {
        for (const char* c : {"VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO"}) ds.FieldByName(c).DisplayFormat = ",#0.00";
    };
    qryTransportadora_Seguro.AfterInsert = [this](db::Dataset& ds) {
        // The key is taken at insert rather than at post, so the edit window can show it while the
        // row is still being filled in.
        ds.FieldByName("ID_TRANSPORTADORA_SEGURO").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_TRANSPORTADORA_SEGURO"));
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
        for (const char* c : {"DATA_CONTRATO", "DATA_VALIDADE"}) ds.FieldByName(c).AsDateTime(db::DateTime{hoje()});
    };
    qryTransportadora_Seguro.BeforePost = [this](db::Dataset& ds) {
        auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
        TF_Entidade2_Transportadora_Seguro* s = &DialogoSeguro();
        // Seguro has already asked for this right, but repeating the check here makes the rule
        // hold for a post that did not start there.
        if (!PermiteAlterarSeguro()) recusa(kSemPermissao, nullptr);
        if (f("ID_SEGURADORA").IsNull() || f("ID_SEGURADORA").AsFloat() == 0)
            recusa("ATENÇÃO! É necessário informar a Seguradora, por favor verifique.", s->edtSeguradora);
        if (Vazio(f("NUMERO_APOLICE")))
            recusa("ATENÇÃO! É necessário informar o Número da Apólice, por favor verifique.", s->edtApolice);
        if (f("DATA_CONTRATO").IsNull())
            recusa("ATENÇÃO! É necessário informar a Data do Contrato, por favor verifique.", s->edtDataContrato);
        if (f("DATA_VALIDADE").IsNull())
            recusa("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", s->edtDataValidade);
        // Equal dates pass, so the defaults of a new row are accepted. With a contract date of
        // 45000, a validity of 45000 is fine and 44999 is refused.
        if (f("DATA_VALIDADE").AsFloat() < f("DATA_CONTRATO").AsFloat())
            recusa("ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor verifique.",
                   s->edtDataContrato);
        f("DATA_CRIACAO").AsDateTime(db::DateTime{U_MERIX::DataHoraServidor()});
        f("USUARIO_CRIACAO").AsString(U_MERIX::UsuarioAtual());
        const bool novo = ds.State() == db::dsInsert;
        // OldValue is what the row held before the edit. A new row has no such value, so novo is
        // tested first and skips the comparison.
        const bool outraSeguradora = !novo && f("ID_SEGURADORA").OldValue().asFloat() != f("ID_SEGURADORA").AsFloat();
        const bool outraValidade = !novo && f("DATA_VALIDADE").OldValue().asFloat() != f("DATA_VALIDADE").AsFloat();
        // An edit that leaves insurer and validity alone skips the query below. That lets the
        // number or the amounts of an older policy be corrected even though a later policy exists.
        if (!novo && !outraSeguradora && !outraValidade) return;
        // Looks for another policy of the same carrier and insurer that ends on the same day or
        // later. With one stored that is valid until 45300, a new one until 45300 or 45000 is
        // refused and one until 45301 passes.
        db::Query q("Data_Base");
        // The row being changed is left out: its own stored validity is not a later policy.
        q.SQL.Add(
            "select 1 from MERIX_VEN.TRANSPORTADORA_SEGURO where sequencial_transportadora = :seq "
            "and id_seguradora = :id_seguradora and data_validade >= :data_validade "
            "and id_transportadora_seguro <> :id");
        q.ParamByName("seq").AsFloat(Sequencial());
        q.ParamByName("id_seguradora").AsFloat(f("ID_SEGURADORA").AsFloat());
        q.ParamByName("data_validade").AsDateTime(db::DateTime{f("DATA_VALIDADE").AsFloat()});
        // A new row has no stored key to leave out, so -1 fills the parameter; an edit passes the
        // key it was read with.
        q.ParamByName("id").AsFloat(novo ? -1 : f("ID_TRANSPORTADORA_SEGURO").OldValue().asFloat());
        q.Open();
        if (!q.Eof()) recusa("Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! ", nullptr);
    };
    qryTransportadora_Seguro.AfterPost = [this](db::Dataset&) { AplicaLista(qryTransportadora_Seguro); };
    qryTransportadora_Seguro.AfterDelete = [this](db::Dataset&) { AplicaLista(qryTransportadora_Seguro, true); };
    Q_PermissaoFuncionario.Name = "Q_PermissaoFuncionario";
    // The query takes no parameter: USER is the database session's own user, so the right follows
    // the database login.
    Q_PermissaoFuncionario.SQL.Add(
        "SELECT PERMITE_ALTERAR_DADOS_SEGURO FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)");

    qryCND.Name = "qryCND";
    qryCND.CachedUpdates = true;
    // The joins add no columns, since only C.* is selected; they drop certificates whose carrier
    // or entity row does not exist. The latest validity comes first.
    qryCND.SQL.Add(
        "SELECT C.* FROM MERIX_VEN.TRANSPORTADORA_CND C, MERIX_VEN.TRANSPORTADORA T, MERIX_VEN.ENTIDADE E "
        "WHERE T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA AND E.ID_ENTIDADE = T.ID_ENTIDADE "
        "AND T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY C.DATA_VALIDADE DESC");
    MontaAtualizacao(updCND, "MERIX_VEN.TRANSPORTADORA_CND", "ID_TRANSPORTADORA_CND",
                     {"ID_TRANSPORTADORA_CND", "SEQUENCIAL_TRANSPORTADORA", "NUMERO", "PROTOCOLO", "DATA_VALIDADE"});
    qryCND.UpdateObject = &updCND;
    dsCND = new ui::TDataSource("dsCND", this, &qryCND);
    qryCND.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_TRANSPORTADORA_CND").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_TRANSPORTADORA_CND"));
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
        ds.FieldByName("DATA_VALIDADE").AsDateTime(ValidadeNovaCND());
    };
    qryCND.BeforePost = [this](db::Dataset& ds) { ValidaCND(ds, DialogoCND()); };
    qryCND.AfterPost = [this](db::Dataset&) { AplicaLista(qryCND); };
    qryCND.AfterDelete = [this](db::Dataset&) { AplicaLista(qryCND, true); };
}

// Wires grids, buttons and menus. Button, double click and menu entry all end in Seguro or CND,
// with 0 for insert, 1 for edit and 2 for delete, so the conditions for an operation are kept in
// those two methods.
void TF_Entidade2_Transportadora::CriaSeguroCND() {
    // The insurance grid in the default style: the selection in the system's highlight, the same
    // whether the grid has the focus or not.
    grdSeguro->setSelectionColors(QColor(0x31, 0x6A, 0xC5), Qt::white);
    grdSeguro->setDataSource(DsQryTransportadora_Seguro);
    const std::pair<const char*, const char*> colunasSeguro[] = {
        {"ID_TRANSPORTADORA_SEGURO", "Código"},        {"NOME_SEGURADORA", "Seguradora"},
        {"DATA_CONTRATO", "Data Contrato"},            {"DATA_VALIDADE", "Data Validade"},
        {"NUMERO_APOLICE", "Nº Apólice"},              {"VALOR_LIMITE_APOLICE", "Valor Garantia Apólice"},
        {"VALOR_LIMITE_FRACIONADO", "Valor Garantia Fracionado"}, {"USUARIO_CRIACAO", "Usuário"},
        {"DATA_CRIACAO", "Data"}};
    for (auto [c, t] : colunasSeguro) grdSeguro->addColumn(c, QString::fromUtf8(t));
    btnIncluirSeguro->OnClick = [this] { Seguro(0); };
    btnAlteraSeguro->OnClick = [this] { Seguro(1); };
    btnExcluiSeguro->OnClick = [this] { Seguro(2); };
    grdSeguro->OnDblClick = [this] {
        // Seguro tests the right before the button's state, so without this condition a double
        // click on a disabled list could bring up the permission warning. pnlConfigEmpresa is
        // tested only here.
        if (btnAlteraSeguro->isEnabled() && pnlBotoes->isEnabled() && pnlConfigEmpresa->isEnabled()) Seguro(1);
    };
    grdCND->setDataSource(dsCND);
    grdCND->addColumn("NUMERO", QStringLiteral("Número"), 160);
    grdCND->addColumn("PROTOCOLO", QStringLiteral("Protocolo"), 160);
    grdCND->addColumn("DATA_VALIDADE", QStringLiteral("Validade"), 100);
    btnIncluirCND->OnClick = [this] { CND(0); };
    btnAlterarCND->OnClick = [this] { CND(1); };
    btnExcluiCND->OnClick = [this] { CND(2); };
    grdCND->OnDblClick = [this] {
        if (btnAlterarCND->isEnabled() && Panel8->isEnabled()) CND(1);
    };
    MenuLista(grdSeguro, [this] { Seguro(0); }, [this] { Seguro(1); }, [this] { Seguro(2); });
    MenuLista(grdCND, [this] { CND(0); }, [this] { CND(1); }, [this] { CND(2); });
}

// The query is opened at first use and left open, so later calls reuse the answer already read. A
// user without an employee row, or with a zero in the column, has no right.
bool TF_Entidade2_Transportadora::PermiteAlterarSeguro() {
    if (!Q_PermissaoFuncionario.Active()) Q_PermissaoFuncionario.Open();
    return !Q_PermissaoFuncionario.Eof() && Q_PermissaoFuncionario.Fields(0).AsFloat() != 0;
}

void TF_Entidade2_Transportadora::Seguro(int operacao) {
    if (!PermiteAlterarSeguro()) {
        ui::Messages::MessageBox(kSemPermissao, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        ui::Abort();
    }
    ui::TSpeedButton* botao = operacao == 0 ? btnIncluirSeguro : operacao == 1 ? btnAlteraSeguro : btnExcluiSeguro;
    // The menu entries call this method directly, so a disabled button alone would not stop them.
    if (!botao->isEnabled() || !pnlBotoes->isEnabled()) return;
    PreparaLista();
    db::Query& q = qryTransportadora_Seguro;
    if (operacao == 0) return DialogoSeguro().NovoRegistro(q);
    // Insert has already returned above; only edit and delete need a current row.
    if (q.IsEmpty()) return;
    if (operacao == 1) return DialogoSeguro().AlteraRegistro(q);
    // Only a Yes deletes. The AfterDelete handler then applies the deletion, so no further save is
    // needed here.
    if (ui::Messages::MessageBox("Deseja excluir o Seguro?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        q.Delete();
}

// Follows the same steps as Seguro, but asks for no employee right and takes its enabled state
// from Panel8.
void TF_Entidade2_Transportadora::CND(int operacao) {
    ui::TSpeedButton* botao = operacao == 0 ? btnIncluirCND : operacao == 1 ? btnAlterarCND : btnExcluiCND;
    if (!botao->isEnabled() || !Panel8->isEnabled()) return;
    PreparaLista();
    if (operacao == 0) return DialogoCND().NovoRegistro(qryCND);
    if (qryCND.IsEmpty()) return;
    if (operacao == 1) return DialogoCND().AlteraRegistro(qryCND);
    if (ui::Messages::MessageBox("Deseja excluir o CND?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        qryCND.Delete();
}
