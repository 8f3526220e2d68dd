/*
 * Edits one bank account row of a supplier through controls bound to MainTable, so the handlers
 * write to dataset fields and the controls follow. Leaving the payee code box copies that
 * supplier's name, document and bank data into the row, then resolves the bank name through
 * DBEdit1Exit. The third-party check box decides which controls accept input, and terceiroAntes_
 * keeps its previous state so that a real uncheck can be told from a plain refresh. FormShow has
 * to seed that state before it calls the check box handler.
 */
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_ContasBancarias.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Fornecedor_ContasBancarias* F_Entidade2_Fornecedor_ContasBancarias = nullptr;

TF_Entidade2_Fornecedor_ContasBancarias::TF_Entidade2_Fornecedor_ContasBancarias(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_Fornecedor_ContasBancarias", QStringLiteral("Contas Bancárias")) {
    Q_Aux.Name = "Q_Aux";
    // The CASE tests for 'J' alone: 'J' returns the CNPJ mask, and whatever else is bound, such as
    // the 'F' sent by setarMascara, returns the CPF mask.
    Q_Aux.SQL.Add(
        "SELECT CASE WHEN :TIPO_ENTIDADE = 'J' THEN MASCARA_CNPJ ELSE MASCARA_CPF END MASCARA FROM MERIX.CONFIG_MERIX");

    chkTerceiro = Campo<ui::TDBCheckBox>("chkTerceiro", "BENEFICIARIO_TERCEIRO", QString());
    chkTerceiro->setText(QStringLiteral("Terceiro(Favorecido)"));
    chkTerceiro->ValueChecked = "1";
    chkTerceiro->ValueUnchecked = "0";
    chkTerceiro->OnClick = [this] { chkTerceiroClick(); };
    edtFavorecido = Campo<ui::TDBEdit>("edtFavorecido", "CODIGO_FORNECEDOR", QStringLiteral("Favorecido"));
    // The bank button passes DBText1 in this position to show the bank's name. The payee has no
    // such text, so an empty widget fills the slot.
    btnFavorecido = BotaoPesquisa("btnFavorecido", edtFavorecido, new QWidget(Campos), [this] { btnFavorecidoClick(); });
    edtFavorecido->OnExit = [this] { edtFavorecidoExit(); };
    rdgTipo = Campo<ui::TDBRadioGroup>("rdgTipo", "TIPO_PESSOA_FAVORECIDO", QStringLiteral("Tipo Favorecido"));
    rdgTipo->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")});
    // Values pair with the captions by position, and setarMascara relies on the same order: index
    // 0 is 'J' with the CNPJ label, index 1 is 'F' with the CPF label.
    rdgTipo->setValues({"J", "F"});
    rdgTipo->OnClick = [this] { setarMascara(); };
    // Built by hand instead of through Campo because the caption has to stay reachable in Label9,
    // which setarMascara switches between CNPJ and CPF.
    edtCnpjCpf = ui::component<ui::TDBEdit>(Campos, "edtCnpjCpf");
    edtCnpjCpf->setDataSource(DS);
    edtCnpjCpf->setDataField("CNPJ_CPF_FAVORECIDO");
    Label9 = ui::component<ui::TLabel>(Campos, "Label9");
    Label9->setText(QStringLiteral("CNPJ"));
    Form->addRow(Label9, edtCnpjCpf);
    DBEdit6 = Campo<ui::TDBEdit>("DBEdit6", "NOME", QStringLiteral("Razão"));
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "CODIGO_BANCO", QStringLiteral("Banco"));
    DBText1 = ui::component<ui::TDBText>(Campos, "DBText1");
    DBText1->setDataSource(DS);
    DBText1->setDataField("NOME_BANCO");
    b_pesquisaBanco = BotaoPesquisa("b_pesquisaBanco", DBEdit1, DBText1, [this] { b_pesquisaBancoClick(); });
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "AGENCIA", QStringLiteral("Agência"));
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "DIGITO_AGENCIA", QStringLiteral("Dígito"));
    DBEdit4 = Campo<ui::TDBEdit>("DBEdit4", "CONTA", QStringLiteral("Conta"));
    DBEdit5 = Campo<ui::TDBEdit>("DBEdit5", "DIGITO_CONTA", QStringLiteral("Dígito"));
    rdgTipoFavorecido = Campo<ui::TDBRadioGroup>("rdgTipoFavorecido", "TIPO_CONTA", QStringLiteral("Tipo"));
    rdgTipoFavorecido->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")});
    rdgTipoFavorecido->setValues({"1", "2"});
    rdgAtiva = Campo<ui::TDBRadioGroup>("rdgAtiva", "ATIVA", QStringLiteral("Ativa"));
    rdgAtiva->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    rdgAtiva->setValues({"1", "0"});
    PrimeiroCampo = chkTerceiro;
    F_Entidade2_Fornecedor_ContasBancarias = this;
}

TF_Entidade2_Fornecedor_ContasBancarias::~TF_Entidade2_Fornecedor_ContasBancarias() {
    // The pointer is cleared only while it still refers to this window, so destroying an older
    // instance does not drop a newer one that has since registered itself.
    if (F_Entidade2_Fornecedor_ContasBancarias == this) F_Entidade2_Fornecedor_ContasBancarias = nullptr;
}

void TF_Entidade2_Fornecedor_ContasBancarias::FormShow() {
    TDetalheRegistro5::FormShow();
    setarMascara();
    // With the remembered state equal to the current one, desmarcado comes out false in the call
    // below. A leftover true from an earlier row would make opening an entity's own account look
    // like an uncheck and blank its bank data.
    terceiroAntes_ = chkTerceiro->isChecked();
    chkTerceiroClick();
}

void TF_Entidade2_Fornecedor_ContasBancarias::setarMascara() {
    const int tipo = rdgTipo->ItemIndex();
    // A negative index means that no person type is chosen; label and mask then stay as they were.
    if (tipo < 0 || !MainTable) return;
    Label9->setText(tipo == 0 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // The query is closed before the parameter changes so that Open runs it again for the new
    // type.
    Q_Aux.Close();
    Q_Aux.ParamByName("TIPO_ENTIDADE").AsString(tipo == 0 ? "J" : "F");
    Q_Aux.Open();
    MainTable->FieldByName("CNPJ_CPF_FAVORECIDO").EditMask = Q_Aux.Fields(0).AsString();
    Q_Aux.Close();
    // The edit takes the new mask from its field.
    edtCnpjCpf->setDataField("CNPJ_CPF_FAVORECIDO");
}

void TF_Entidade2_Fornecedor_ContasBancarias::chkTerceiroClick() {
    const bool terceiro = chkTerceiro->isChecked();
    // True just on the step from checked to unchecked: before 1 and now 0 gives true, while 0 to 0
    // or 1 to 1 gives false.
    const bool desmarcado = terceiroAntes_ && !terceiro;
    terceiroAntes_ = terceiro;
    if (terceiro) {
        DBEdit6->setReadOnly(true);
        ui::setLocked(DBEdit6, true);
        rdgTipo->setEnabled(false);
    } else {
        // The fields are cleared only while the row is being edited; just displaying it changes
        // the controls and leaves the data alone.
        if (Editando()) {
            for (const char* c : {"ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "CODIGO_FORNECEDOR"})
                MainTable->FieldByName(c).Clear();
            // What the payee lookup copied belongs to the payee: the entity's own account starts
            // clean rather than carrying another supplier's name, document and bank data.
            if (desmarcado)
                for (const char* c : {"NOME", "CNPJ_CPF_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CODIGO_BANCO", "NOME_BANCO",
                                      "AGENCIA", "DIGITO_AGENCIA", "CONTA", "DIGITO_CONTA"})
                    MainTable->FieldByName(c).Clear();
        }
        DBEdit6->setReadOnly(false);
        ui::setLocked(DBEdit6, false);
        rdgTipo->setEnabled(true);
    }
    edtCnpjCpf->setReadOnly(terceiro);
    ui::setLocked(edtCnpjCpf, terceiro);
    edtFavorecido->setEnabled(terceiro);
    btnFavorecido->setEnabled(terceiro);
}

void TF_Entidade2_Fornecedor_ContasBancarias::edtFavorecidoExit() {
    if (!MainTable || !Editando()) return;
    db::Dataset& q = *MainTable;
    db::Field& codigo = q.FieldByName("CODIGO_FORNECEDOR");
    // An empty code and a zero both mean that no payee was given, so the link fields are emptied
    // without a message.
    if (codigo.IsNull() || codigo.AsFloat() == 0) {
        for (const char* c : {"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO"}) q.FieldByName(c).Clear();
        return;
    }
    // The 'A' filter makes an inactive supplier look the same as an unknown code, and both end in
    // the warning below.
    auto f = U_MERIX::BuscaCampos("MERIX_MAT.FORNECEDOR",
                                  "ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CODIGO_BANCO, CODIGO_AGENCIA, "
                                  "DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE",
                                  "CODIGO_FORNECEDOR", "SITUACAO = 'A'", codigo.AsVariant());
    if (!f) {
        for (const char* c : {"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
                              "CODIGO_BANCO", "AGENCIA", "CONTA", "DIGITO_AGENCIA", "DIGITO_CONTA"})
            q.FieldByName(c).Clear();
        ui::Messages::MessageBox("Favorecido inválido, ou não ativo no Sistema!", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONWARNING);
        edtFavorecido->setFocus(Qt::OtherFocusReason);
        // Abort must not return here, because the copying below dereferences f without another
        // test.
        ui::Abort();
    }
    auto copia = [&](const char* destino, const char* origem) {
        // The result of find is used unchecked, so a source name passed to copia has to appear in
        // the column list given to BuscaCampos above.
        q.FieldByName(destino).AsString(f->find(origem)->value.asString());
    };
    copia("ID_ENTIDADE_FAVORECIDO", "ID_ENTIDADE");
    copia("RAZAO_FAVORECIDO", "RAZAO_SOCIAL");
    copia("NOME", "RAZAO_SOCIAL");
    copia("CNPJ_CPF_FAVORECIDO", "CGC");
    copia("TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA");
    copia("CODIGO_BANCO", "CODIGO_BANCO");
    copia("AGENCIA", "CODIGO_AGENCIA");
    copia("DIGITO_AGENCIA", "DIGITO_AGENCIA");
    copia("CONTA", "CONTA_CORRENTE_FORNECEDOR");
    copia("DIGITO_CONTA", "DIGITO_CONTA_CORRENTE");
    // The copied bank code was not typed by the user, so the box's own exit handler is called
    // directly to bring in NOME_BANCO.
    DBEdit1Exit();
}

void TF_Entidade2_Fornecedor_ContasBancarias::btnFavorecidoClick() {
    edtFavorecido->setFocus(Qt::OtherFocusReason);
    db::Value v = entidade::PesquisaGlobal5(
        "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM MERIX_MAT.FORNECEDOR "
        "WHERE SITUACAO = 'A' ORDER BY CODIGO_FORNECEDOR",
        1, 2, 1, "");
    // A null result means nothing was picked, and the payee already in the row is kept.
    if (v.isNull()) return;
    EscreveEscolha("CODIGO_FORNECEDOR", db::Value(v.asFloat()), edtFavorecido, [this] { edtFavorecidoExit(); });
}

void TF_Entidade2_Fornecedor_ContasBancarias::DBEdit1Exit() {
    if (!MainTable || !Editando()) return;
    const db::Field& banco = MainTable->FieldByName("CODIGO_BANCO");
    if (banco.IsNull()) return;
    db::Value nome = U_MERIX::BuscaCampo("merix_fin.banco", "nome", "codigo_banco", "", banco.AsVariant());
    if (!nome.isNull()) MainTable->FieldByName("NOME_BANCO").AsVariant(nome);
}

void TF_Entidade2_Fornecedor_ContasBancarias::b_pesquisaBancoClick() {
    DBEdit1->setFocus(Qt::OtherFocusReason);
    // DBEdit1Exit goes along as the follow-up, so a bank picked from the list gets its name by the
    // same lookup as a typed code.
    EscreveEscolha("CODIGO_BANCO",
                   entidade::PesquisaGlobal5("SELECT CODIGO_BANCO \"Código\", NOME \"Descrição\" FROM MERIX_FIN.BANCO "
                                             "ORDER BY CODIGO_BANCO",
                                             1, 2, 1, ""),
                   DBEdit1, [this] { DBEdit1Exit(); });
}
