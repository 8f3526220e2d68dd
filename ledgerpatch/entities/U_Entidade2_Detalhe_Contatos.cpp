// The entity detail window's contacts: phone numbers, the postal code's lookups and the billing
// e-mail a client must have.
#include <QString>

#include "framework/C_ClausulaSQL.h"
#include "framework/U_CEP.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Detalhe_Email.h"
#include "ui_U_Entidade2_Detalhe_Telefones.h"

using namespace entidade;

// Ends silently when the number passes and leaves through Recusa, which never returns, when it
// doesn't. `grade` is true for the phone grid's BeforePost and false for a single field; `tipo`
// picks the name used in the message and the edit to focus. With telemarketing in use a plain
// phone has no edit to focus, as AbreContatos hides dbeTelefone then, so `foco` is null.
void TF_Entidade2_Detalhe::ValidaTelefone(bool grade, const std::string& numero, char tipo) {
    const std::string nome = tipo == 'C' ? "Celular" : tipo == 'F' ? "FAX" : "Telefone";
    const bool telemarketing = U_MERIX::BuscaConfig("utiliza_telemarketing").asFloat() == 1;
    QWidget* foco = tipo == 'F' ? static_cast<QWidget*>(dbeFAX) : tipo == 'C' ? DBEdit1 : (!telemarketing ? dbeTelefone : nullptr);
    const QString texto = QString::fromStdString(numero);
    // The length counts characters, not just digits, so "1234-567" with its hyphen passes as
    // eight. An empty number stops here too, which is what makes reading the first character
    // further down valid.
    if (texto.size() < 8)
        Recusa("Campo " + (grade ? std::string("Telefone") : nome) + ", obrigatório ter no mínimo 8 dígitos!",
               ui::MB_ICONWARNING, foco, {});
    // A grid number gets this second test only where telemarketing is in use; a single field gets
    // it in either case.
    if (!grade || telemarketing) {
        const QChar primeiro = texto.at(0);
        // Only repeats of the first character are counted: "1111-1111" has eight of them and is
        // refused, while "91111111" has a single 9 and passes.
        if (texto.count(primeiro) > 7) Recusa("Número de " + nome + " Inválido!", ui::MB_ICONWARNING, foco, {});
    }
}

// Needs qryEntidade already in insert or edit state, since it writes straight into the row.
// `comCep` is false when the user typed the postal code, which the row then holds already, and
// true when the code itself came out of the search. Focus ends on DBENUMERO because the number is
// not among the columns filled here.
void TF_Entidade2_Detalhe::CopiaEnderecoCEP(const TDadosCEP& d, bool comCep) {
    if (comCep) qryEntidade.FieldByName("CEP").AsString(d.CEP);
    qryEntidade.FieldByName("ENDERECO").AsString(d.Endereco);
    qryEntidade.FieldByName("BAIRRO").AsString(d.Bairro);
    qryEntidade.FieldByName("CIDADE").AsString(d.Municipio);
    qryEntidade.FieldByName("UF").AsString(d.UF);
    DBENUMERO->setFocus(Qt::OtherFocusReason);
}

// Completes the address from the postal code by one of two routes: the web service, which returns
// before any local query, or the local tables. It does nothing outside insert or edit state, so
// sbPesquisaCEPClick has to open the edit before calling it. Form "E" is left out because
// dbrgFormaJuridicaClick gives it a fixed postal code.
void TF_Entidade2_Detalhe::dbeCEPExit() {
    if (!qryEntidade.Active() || !Editando(qryEntidade)) return;
    if (qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "E") return;
    const std::string cep = qryEntidade.FieldByName("CEP").AsString();
    if (Config("UTILIZA_WEBSERVICE_CEP").asFloat() == 1) {
        // The lookup window is created on first use and kept in F_CEP_, which sbPesquisaCEPClick
        // shares.
        if (!F_CEP_) F_CEP_ = new TF_CEP();
        const int r = F_CEP_->Consulta(cep);
        // The two failures are told apart: -1 is a code that was not found, any other non-zero
        // result a failed call. Either one ends the handler here, before the row is changed.
        if (r == -1) Recusa(CEPNaoEncontrado, ui::MB_ICONERROR, dbeCEP, {});
        if (r != 0) Recusa("Falha na Comunicação!", ui::MB_ICONERROR, dbeCEP, {});
        const TDadosCEP& d = F_CEP_->Dados;
        // A row without a street takes the new address unasked. Once a street is there the user
        // decides, and a No keeps street, district, city and state together as they were.
        bool atualiza = true;
        if (!Vazio(qryEntidade.FieldByName("ENDERECO")))
            atualiza = ui::Messages::MessageDlg("Atualizar o campos?\rEndereço: " + d.Endereco + "\r" + "Bairro: " +
                                                    d.Bairro + "\r" + "Cidade: " + d.Municipio + "-" + d.UF,
                                                ui::MsgDlgType::mtConfirmation, ui::mbYesNo) == ui::mrYes;
        if (atualiza) CopiaEnderecoCEP(d, false);
        return;
    }
    // On the local route an empty code is no error: the address stays as it is and no warning
    // appears.
    if (cep.empty()) return;
    db::Query qryCEP("Data_Base");
    qryCEP.SQL.Add("SELECT * FROM MERIX_FIN.CEP WHERE CEP.CEP = :CEP");
    qryCEP.ParamByName("CEP").AsString(cep);
    qryCEP.Open();
    if (qryCEP.Eof()) {
        ui::Messages::MessageBox("O CEP " + dbeCEP->Text() + " não está cadastrado.", "Mensagem",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        // An unknown code does not end the handler; the city and state are still settled below.
        // Only a new entity has its focus sent back to the postal code.
        if (qryEntidade.State() == db::dsInsert) dbeCEP->setFocus(Qt::OtherFocusReason);
    } else if (Vazio(qryEntidade.FieldByName("ENDERECO"))) {
        // Reached only while ENDERECO is blank, so a street the user typed is not replaced by the
        // table's.
        qryEntidade.FieldByName("ENDERECO").AsVariant(qryCEP.FieldByName("LOGRADOURO").AsVariant());
    }
    db::Query qryCidade("Data_Base");
    qryCidade.SQL.Add(
        "SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C "
        "WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP");
    qryCidade.ParamByName("CEP").AsString(cep);
    qryCidade.Open();
    const bool credito = U_MERIX::BuscaConfig("APROVACAO_LIMITE_CREDITO").asFloat() == 1;
    // Three outcomes for city and state. A city found by the code is copied. With none found and
    // credit approval on, both are emptied, so no city stays that the code doesn't back. With none
    // found and approval off, the list's row may supply them, and failing that they keep their
    // values.
    if (!qryCidade.Eof() || credito) {
        qryEntidade.FieldByName("CIDADE").AsString(qryCidade.Eof() ? std::string() : qryCidade.Fields(0).AsString());
        qryEntidade.FieldByName("UF").AsString(qryCidade.Eof() ? std::string() : qryCidade.Fields(1).AsString());
    } else if (situacao == "A" && F_Entidade2 && F_Entidade2->qryEntidades.Active() &&
               !F_Entidade2->qryEntidades.IsEmpty() &&
               F_Entidade2->qryEntidades.FieldByName("ID_ENTIDADE").AsFloat() ==
                   qryEntidade.FieldByName("ID_ENTIDADE").AsFloat()) {
        // Only the list's row of this very entity may lend its city and state.
        qryEntidade.FieldByName("CIDADE").AsVariant(F_Entidade2->qryEntidades.FieldByName("CIDADE").AsVariant());
        qryEntidade.FieldByName("UF").AsVariant(F_Entidade2->qryEntidades.FieldByName("UF").AsVariant());
    }
    // The save finds the postal code through its city's code; a code it would refuse is told now.
    db::Query porCidade("Data_Base");
    // This query joins the city by C.CODIGO, whereas the one above joins by C.ID_CIDADE, so a code
    // can fill in a city and still get the warning. The warning blocks nothing.
    porCidade.SQL.Add(
        "SELECT /*PRG#4370*/ C.DESCRICAO FROM MERIX_FIN.CIDADE C, MERIX_FIN.CEP "
        "WHERE C.CODIGO = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP");
    porCidade.ParamByName("CEP").AsString(cep);
    porCidade.Open();
    if (porCidade.Eof())
        ui::Messages::MessageBox("CEP Inválido!!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
}

// Ends silently when the rule is met or does not apply, and refuses otherwise. It applies to
// entities with the client kind whose registration is not earlier than the configured start; one
// registered exactly at the start is included, since only a smaller value is let off. With no
// start configured the rule is off.
void TF_Entidade2_Detalhe::RegraEmailFaturamento() {
    if (!qryEntidade.Active() || qryEntidade.IsEmpty()) return;
    db::Value inicio = Config("ENTIDADE_INICIO_VALIDA_EMAIL");
    if (inicio.isNull()) return;
    db::Field& cadastro = qryEntidade.FieldByName("DATA_CADASTRO");
    if (cadastro.IsNull() || cadastro.AsFloat() < inicio.asFloat() || !PossuiTipo(Cliente)) return;
    db::Query q("Data_Base");
    // The question goes to the table, not to Q_Email, so an address typed in the grid counts only
    // once its row has been written.
    q.SQL.Add("SELECT 1 FROM MERIX_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE AND tipo_mail = 'FA'");
    q.ParamByName("ID_ENTIDADE").AsVariant(qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    q.Open();
    if (q.Eof())
        Recusa("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta Entidade!",
               ui::MB_ICONERROR, nullptr, {});
}

namespace {

const std::pair<const char*, const char*> kTiposTelefone[] = {{"PR", "Principal"}, {"CO", "Comercial"},
                                                              {"RS", "Residencial"}, {"CE", "Celular"},
                                                              {"OU", "Outros"},     {"RC", "Recado"},
                                                              {"FX", "Fax"}};

// Writes a grid row's change at once: apply in a transaction of its own, then clear the cache.
void GravaLinha(db::Dataset& ds) {
    // If this throws, the next line is not reached and the change stays pending in the cache.
    ds.ApplyUpdates();
    ds.CommitUpdates();
}

}  // namespace

// Builds both contact tabs once: the datasets with their update statements, the handlers, then the
// grids and buttons bound to them. Nothing is opened here; AbreContatos does that for each entity.
// Both datasets cache their updates, so a Post reaches the database only through GravaLinha in the
// After handlers.
void TF_Entidade2_Detalhe::CriaContatos() {
    // Grows into DECODE(T.TIPO_TELEFONE, 'PR', 'Principal', 'CO', 'Comercial', ...), closed by the
    // parenthesis in the SELECT below. The texts come from kTiposTelefone, so a type added there
    // reaches the query, the pick list and the check in BeforePost together. A stored code outside
    // the table shows an empty description.
    std::string decode = "DECODE(T.TIPO_TELEFONE";
    for (auto [codigo, descricao] : kTiposTelefone) decode += std::string(", '") + codigo + "', '" + descricao + "'";
    Q_Telefones.Name = "Q_Telefones";
    Q_Telefones.CachedUpdates = true;
    Q_Telefones.SQL.Add("SELECT /*PRG# 4370*/ T.ID_TELEFONE_ENTIDADE, T.ID_ENTIDADE, T.TIPO_TELEFONE, T.DDI, T.DDD, "
                        "T.NUMERO_TELEFONE, " + decode + ") DESCRICAO_TIPO FROM MERIX_VEN.TELEFONE_ENTIDADE T "
                        "WHERE T.ID_ENTIDADE = :ID_ENTIDADE ORDER BY T.ID_TELEFONE_ENTIDADE");
    // DESCRICAO_TIPO is computed by the SELECT and is absent from these statements. The grid edits
    // that description, and BeforePost turns it back into TIPO_TELEFONE, the column that is
    // stored.
    Upd_Telefones.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, TIPO_TELEFONE, DDI, DDD, "
        "NUMERO_TELEFONE) VALUES (:ID_TELEFONE_ENTIDADE, :ID_ENTIDADE, :TIPO_TELEFONE, :DDI, :DDD, :NUMERO_TELEFONE)");
    Upd_Telefones.ModifySQL.setText(
        "UPDATE MERIX_VEN.TELEFONE_ENTIDADE SET TIPO_TELEFONE = :TIPO_TELEFONE, DDI = :DDI, DDD = :DDD, "
        "NUMERO_TELEFONE = :NUMERO_TELEFONE WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE");
    Upd_Telefones.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.TELEFONE_ENTIDADE WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE");
    Q_Telefones.UpdateObject = &Upd_Telefones;
    // The key is drawn from the sequence as soon as the row is appended, so a row given up before
    // posting leaves a gap in the numbers.
    Q_Telefones.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_TELEFONE_ENTIDADE").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_TELEFONE_ENTIDADE"));
        ds.FieldByName("ID_ENTIDADE").AsVariant(qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    };
    // Order matters: the entity is saved first, then the row is checked. When GravaEntidade
    // reports failure, Abort stops the Post silently and the phone row stays in editing.
    Q_Telefones.BeforePost = [this](db::Dataset& ds) {
        // The phone belongs to a written entity.
        if (Editando(qryEntidade) || qryEntidade.UpdatesPending())
            if (!GravaEntidade()) ui::Abort();
        const std::string descricao = ds.FieldByName("DESCRICAO_TIPO").AsString();
        const char* codigo = nullptr;
        for (auto [c, d] : kTiposTelefone)
            if (descricao == d) codigo = c;
        // No match also covers a blank description, so a phone cannot be posted without a type.
        if (!codigo) Recusa("Tipo de Telefone inválido!", ui::MB_ICONERROR, cc, {});
        ds.FieldByName("TIPO_TELEFONE").AsString(codigo);
        db::Field& numero = ds.FieldByName("NUMERO_TELEFONE");
        // A null number goes in as an empty text and so falls to the minimum length.
        ValidaTelefone(true, numero.IsNull() ? std::string() : numero.AsString(), 'T');
    };
    Q_Telefones.AfterPost = [](db::Dataset& ds) { GravaLinha(ds); };
    Q_Telefones.AfterDelete = [](db::Dataset& ds) { GravaLinha(ds); };
    dsTelefones = new ui::TDataSource("dsTelefones", this, &Q_Telefones);

    Q_Email.Name = "Q_Email";
    Q_Email.CachedUpdates = true;
    Q_Email.SQL.Add("SELECT ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL FROM MERIX_VEN.ENTIDADE_EMAIL "
                    "WHERE ID_ENTIDADE = :id_entidade ORDER BY ID_ENTIDADE_EMAIL");
    Upd_Email.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)");
    Upd_Email.ModifySQL.setText(
        "UPDATE MERIX_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = :TIPO_MAIL, EMAIL = :EMAIL "
        "WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL");
    Upd_Email.DeleteSQL.setText("DELETE FROM MERIX_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL");
    Q_Email.UpdateObject = &Upd_Email;
    Q_Email.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_ENTIDADE").AsVariant(qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
        ds.FieldByName("ID_ENTIDADE_EMAIL").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_ENTIDADE_EMAIL"));
        // A new row starts as 'FA', the type RegraEmailFaturamento looks for, and the user may
        // pick another in the grid.
        ds.FieldByName("TIPO_MAIL").AsString("FA");
    };
    // The address is checked before the entity is saved, so a bad address does not cause a save of
    // the entity. Any refusal or Abort here stops the Post and leaves the row in editing.
    Q_Email.BeforePost = [this](db::Dataset& ds) {
        db::Field& email = ds.FieldByName("EMAIL");
        if (email.IsNull()) Recusa("O campo E-Mail está vazio! Não é possível Gravar!", ui::MB_ICONERROR, cxGrid1, {});
        const std::string texto = ClausulaSQL::Trim(email.AsString());
        // Separators are looked for only in type 'FA'; for the other types the text is left to
        // ValidaEmail alone.
        if (ds.FieldByName("TIPO_MAIL").AsString() == "FA" && texto.find_first_of(";,") != std::string::npos)
            Recusa("Atenção!\r\nSomente é possível adicionar um email por vez. Por favor, verifique!", ui::MB_ICONERROR,
                   cxGrid1, {});
        if (!U_MERIX::ValidaEmail(email.AsString()))
            Recusa("Atenção! Este email é inválido! Por favor verifique!", ui::MB_ICONERROR, cxGrid1, {});
        // The entity is written first (the row refers to it), unless its own save is posting
        // this row: then the entity's write is followed by the row's.
        if (!emailNaGravacao_ && (Editando(qryEntidade) || qryEntidade.UpdatesPending()))
            if (!GravaEntidade()) ui::Abort();
    };
    // While emailNaGravacao_ is set, the posted row stays in the cache, because the entity it
    // refers to may not be in the database yet. GravaEmailsPendentes sends such rows afterwards.
    Q_Email.AfterPost = [this](db::Dataset& ds) {
        if (!emailNaGravacao_) GravaLinha(ds);
    };
    Q_Email.AfterDelete = [](db::Dataset& ds) { GravaLinha(ds); };
    dsEmail = new ui::TDataSource("dsEmail", this, &Q_Email);
    // The save controls follow the e-mail grid as well as the entity, so HabilitaGrava runs again
    // whenever the grid's data or state changes.
    dsEmail->OnDataChange = [this](db::DataSource&, db::Field*) { HabilitaGrava(); };
    dsEmail->OnStateChange = [this](db::DataSource&) { HabilitaGrava(); };
    Q_TipoEmail.Name = "Q_TipoEmail";
    Q_TipoEmail.SQL.Add("SELECT CODIGO, DESCRICAO FROM MERIX_VEN.V_TIPO_EMAIL ORDER BY DESCRICAO");

    TabEmail = PageControl1->addSheet("TabEmail", QStringLiteral("E&mail"));
    {
        // `tela` holds only pointers. The widgets belong to the tab as its Qt children and outlive
        // this block, so the pointers needed later are copied to members.
        Ui::TF_Entidade2_Detalhe_Email tela;
        tela.setupUi(TabEmail);
        cxGrid1 = tela.cxGrid1;
        SpeedButton24 = tela.SpeedButton24;
        SpeedButton25 = tela.SpeedButton25;
    }
    cxGrid1->ReadOnly = false;
    dsTipoEmail = new ui::TDataSource("dsTipoEmail", this, &Q_TipoEmail);
    ui::TColumn& tipoEmail = cxGrid1->addColumn("TIPO_MAIL", QStringLiteral("Tipo"), 120);
    // The cell shows DESCRICAO from Q_TipoEmail while TIPO_MAIL receives the CODIGO.
    tipoEmail.LookupSource = dsTipoEmail;
    tipoEmail.LookupKeyField = "CODIGO";
    tipoEmail.LookupListField = "DESCRICAO";
    cxGrid1->addColumn("EMAIL", QStringLiteral("E-Mail"), 320);
    cxGrid1->setDataSource(dsEmail);
    SpeedButton24->OnClick = [this] {
        // A complete row in editing is posted, and so written, before the new one begins. If its
        // checks refuse it, the handler ends here and no row is appended.
        PostaEmailPendente();
        Q_Email.Append();
    };
    // A confirmed Delete is final: AfterDelete writes it at once and the window's save has no part
    // in it.
    SpeedButton25->OnClick = [this] {
        if (ui::Messages::MessageDlg("Deseja excluir o registro ?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) ==
                ui::mrYes &&
            Q_Email.Active() && !Q_Email.IsEmpty())
            Q_Email.Delete();
    };

    TabTelefones = PageControl1->addSheet("TabTelefones", QStringLiteral("&Telefones"));
    {
        Ui::TF_Entidade2_Detalhe_Telefones tela;
        tela.setupUi(TabTelefones);
        cc = tela.cc;
        B_Adiciona = tela.B_Adiciona;
        B_ExcluiTelefone = tela.B_Exclui;
    }
    cc->ReadOnly = false;
    ui::TColumn& tipoTelefone = cc->addColumn("DESCRICAO_TIPO", QStringLiteral("Tipo"), 100);
    // BeforePost compares the chosen text with these descriptions exactly, so both must come from
    // the same table.
    for (auto [codigo, descricao] : kTiposTelefone) tipoTelefone.PickList << QString::fromUtf8(descricao);
    cc->NewItemText = QStringLiteral("Clique aqui para incluir um novo registro");
    cc->addColumn("DDI", QStringLiteral("DDI"), 50);
    cc->addColumn("DDD", QStringLiteral("DDD"), 50);
    cc->addColumn("NUMERO_TELEFONE", QStringLiteral("Número"), 140);
    cc->setDataSource(dsTelefones);
    // The entity is saved before the append so that the ID_ENTIDADE copied by AfterInsert is that
    // of a stored row. If the save fails, no phone row is started.
    B_Adiciona->OnClick = [this] {
        if (Editando(qryEntidade) || qryEntidade.UpdatesPending())
            if (!GravaEntidade()) ui::Abort();
        Q_Telefones.Append();
        cc->setFocus(Qt::OtherFocusReason);
    };
    // The pending entity is saved before the question is asked, so answering No keeps the phone
    // but does not undo that save.
    B_ExcluiTelefone->OnClick = [this] {
        if (Editando(qryEntidade) || qryEntidade.UpdatesPending())
            if (!GravaEntidade()) ui::Abort();
        if (ui::Messages::MessageDlg("Deseja excluir registro?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) == ui::mrYes &&
            Q_Telefones.Active() && !Q_Telefones.IsEmpty())
            Q_Telefones.Delete();
    };
    auto* menu = ui::component<ui::TPopupMenu>(this, "PopupTelefones");
    // The menu goes through the button and obeys its state. In Qt a widget inside a disabled
    // parent reports itself disabled, so when DetalhesAnaliseCredito disables the tab, both menu
    // entries stop working too.
    Adiciona1 = menu->add("Adiciona1", QStringLiteral("&Adiciona"), {}, [this] {
        if (B_Adiciona->isEnabled()) B_Adiciona->Click();
    });
    Exclui1 = menu->add("Exclui1", QStringLiteral("&Exclui"), {}, [this] {
        if (B_ExcluiTelefone->isEnabled()) B_ExcluiTelefone->Click();
    });
    ui::setPopupMenu(cc, menu);
}

// Points both contact datasets at the current entity, and must run again when the window moves to
// another. Each query has ID_ENTIDADE as its first parameter, hence Params[0]. With no entity
// dataset open the id 0 is used.
void TF_Entidade2_Detalhe::AbreContatos() {
    const db::Value id = qryEntidade.Active() ? qryEntidade.FieldByName("ID_ENTIDADE").AsVariant() : db::Value(0);
    for (db::Query* q : {&Q_Telefones, &Q_Email}) {
        q->Close();
        q->Params[0].AsVariant(id);
        q->Open();
    }
    Q_TipoEmail.Close();
    Q_TipoEmail.Open();
    // The phones tab replaces the single phone fields where telemarketing is in use.
    const bool telemarketing = U_MERIX::BuscaConfig("utiliza_telemarketing").asFloat() == 1;
    TabTelefones->setTabVisible(telemarketing);
    for (QWidget* w : std::initializer_list<QWidget*>{dbeTelefone, dbeFAX, DBEdit1}) w->setVisible(!telemarketing);
}

// Writes e-mail rows that were posted while emailNaGravacao_ held them back. A row still in
// editing is not touched: it has to be posted first, for instance by PostaEmailPendente.
void TF_Entidade2_Detalhe::GravaEmailsPendentes() {
    if (Q_Email.Active() && !Editando(Q_Email) && Q_Email.UpdatesPending()) GravaLinha(Q_Email);
}

// Posts only a row with both address and type. A half-filled one stays in editing, without an
// error message, and Post still runs all the checks of BeforePost.
void TF_Entidade2_Detalhe::PostaEmailPendente() {
    if (Editando(Q_Email) && !Vazio(Q_Email.FieldByName("EMAIL")) && !Vazio(Q_Email.FieldByName("TIPO_MAIL")))
        Q_Email.Post();
}

// Searches for a postal code instead of having it typed. The enabled test counts because
// dbrgFormaJuridicaClick switches the button off for form "E", and a call from elsewhere must
// respect that.
void TF_Entidade2_Detalhe::sbPesquisaCEPClick() {
    if (!sbPesquisaCEP->isEnabled()) return;
    if (Config("UTILIZA_WEBSERVICE_CEP").asFloat() == 1) {
        if (!F_CEP_) F_CEP_ = new TF_CEP();
        const int r = F_CEP_->Pesquisa();
        // With -2 the handler leaves without opening an edit, so the entity does not turn into a
        // changed one.
        if (r == -2) return;
        if (!Editando(qryEntidade)) qryEntidade.Edit();
        if (r == -1) Recusa(CEPNaoEncontrado, ui::MB_ICONERROR, dbeCEP, {});
        if (r != 0) Recusa("Falha na Comunicação!", ui::MB_ICONERROR, dbeCEP, {});
        CopiaEnderecoCEP(F_CEP_->Dados, true);
        return;
    }
    dbeCEP->setFocus(Qt::OtherFocusReason);
    const db::Value cep = entidade::PesquisaGlobal2(
        "SELECT /*PRG#4370*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\" "
        "FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
        1, 3, 1);
    if (cep.isNull()) return;
    if (!Editando(qryEntidade)) qryEntidade.Edit();
    qryEntidade.FieldByName("CEP").AsString(cep.asString());
    // Setting the field from code does not fire the edit's exit, so the handler is called directly
    // to fill in street, city and state.
    dbeCEPExit();
}

// Picks the country from a search; a null result changes nothing. DBEPaisExit is called by hand to
// bring in the description, and it works only because the edit was opened first.
void TF_Entidade2_Detalhe::b_paisClick() {
    if (!b_pais->isEnabled()) return;
    const db::Value pais = entidade::PesquisaGlobal2(
        "SELECT /*PRG#4370*/ p.codigo_pais \"Código\", p.descricao \"País\" FROM MERIX_FIS.PAIS p", 1, 2, 1);
    if (pais.isNull()) return;
    if (!Editando(qryEntidade)) qryEntidade.Edit();
    qryEntidade.FieldByName("CODIGO_PAIS").AsVariant(pais);
    DBEPaisExit();
}

// Keeps DESCRICAO_PAIS in step with CODIGO_PAIS. A blank or unknown code empties the description,
// so the name of an earlier country does not stay beside a new code. dbrgFormaJuridicaClick calls
// it too, after setting the country itself.
void TF_Entidade2_Detalhe::DBEPaisExit() {
    if (!qryEntidade.Active() || !Editando(qryEntidade)) return;
    db::Field& codigo = qryEntidade.FieldByName("CODIGO_PAIS");
    db::Value d;
    if (!Vazio(codigo)) d = U_MERIX::BuscaCampo("MERIX_FIS.PAIS", "DESCRICAO", "CODIGO_PAIS", "", codigo.AsVariant());
    qryEntidade.FieldByName("DESCRICAO_PAIS").AsString(d.isNull() ? std::string() : d.asString());
}
