// "Endereços": the charging address's postal code, by the database's tables or by the postal-code
// service, and the coordinates' key filter.
#include <functional>

#include "framework/U_CEP.h"
#include "ledgerpatch/clients/CepEndereco.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "framework/ListaAba.h"
#include "framework/PaginasSobDemanda.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Cliente_Enderecos.h"

// Works on a key before it reaches the edit: setting ch to a null character drops it. Digits, one
// leading minus and one decimal point are let through, judged on the text that would result rather
// than on the key alone.
void TF_Entidade2_Cliente::FiltraTeclaCoordenada(const QLineEdit& edit, QChar& ch) {
    const ushort c = ch.unicode();
    // Copy, paste and cut pass unchecked; backspace, Enter and Ctrl+O are no text.
    if (c == 3 || c == 22 || c == 24 || c == 8 || c == 13 || c == 15) return;
    if (c != '-' && c != '.' && (c < '0' || c > '9')) {
        ch = QChar();
        return;
    }
    // The text the edit would hold: the selection (or nothing) at the caret replaced by the key.
    QString depois = edit.text();
    // A selection is overwritten by the key, so it must not count against it: with "1.5" fully
    // selected, typing "." gives just "." and passes, while the same key at the end of "1.5" would
    // make a second point and is dropped.
    const int inicio = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const int tamanho = edit.hasSelectedText() ? int(edit.selectedText().size()) : 0;
    depois.replace(inicio, tamanho, ch);
    // lastIndexOf gives -1 without a minus and 0 when the sole one leads. "-23" gives 0 and
    // passes; "2-3" and "--3" both give 1 and are refused.
    const bool sinalNoInicio = depois.lastIndexOf('-') <= 0;
    if (!sinalNoInicio || depois.count('.') > 1) ch = QChar();
}

// Builds the charging-address page when it is first needed. The local screen object only hands out
// pointers: the widgets belong to the tab and outlive it. Controls used by other methods are
// copied to members, which must happen before the column table below reads them.
void TF_Entidade2_Cliente::criaEnderecos() {
    Ui::TF_Entidade2_Cliente_Enderecos tela;
    tela.setupUi(tsEnderecoCobranca);
    dbeCEP = tela.dbeCEP;
    dbeEndereco = tela.dbeEndereco;
    DBENUMERO = tela.DBENUMERO;
    dbeBairro = tela.dbeBairro;
    dbeCidade = tela.dbeCidade;
    dbeUF = tela.dbeUF;
    DBEdit18 = tela.DBEdit18;
    btnPesquisaCEPCobranca = tela.btnPesquisaCEPCobranca;
    sbPesquisaCEP = tela.sbPesquisaCEP;
    DBGrid3 = tela.DBGrid3;
    SpeedButton2 = tela.SpeedButton2;
    SpeedButton4 = tela.SpeedButton4;
    SpeedButton5 = tela.SpeedButton5;
    // The main address (always locked), the charging address and the delivery time.
    const std::pair<ui::TDBEdit*, const char*> colunas[] = {
        {tela.dbeCEPPrincipal, "CEP"},
        {tela.dbeEnderecoPrincipal, "ENDERECO"},
        {tela.dbeNumeroPrincipal, "NUMERO"},
        {tela.dbeBairroPrincipal, "BAIRRO"},
        {tela.dbeCidadePrincipal, "CIDADE"},
        {tela.dbeUFPrincipal, "UF"},
        {tela.dbeFonePrincipal, "FONE"},
        {tela.dbeFaxPrincipal, "FAX"},
        {tela.dbeEmailPrincipal, "E_MAIL"},
        {tela.dbeCaixaPostalPrincipal, "CAIXA_POSTAL"},
        {tela.dbePontoReferencia, "PONTO_REFERENCIA"},
        {tela.dbeLatitude, "LATITUDE"},
        {tela.dbeLongitude, "LONGITUDE"},
        {dbeCEP, "CEP_COBRANCA"},
        {dbeEndereco, "ENDERECO_COBRANCA"},
        {DBENUMERO, "NUMERO_COBRANCA"},
        {dbeBairro, "BAIRRO_COBRANCA"},
        {dbeCidade, "CIDADE_COBRANCA"},
        {dbeUF, "UF_COBRANCA"},
        {DBEdit18, "CNPJ_COBRANCA"},
        {tela.DBEdit1, "PONTO_REFERENCIA_COBRANCA"},
        {tela.dbeTelefone, "FONE_COBRANCA"},
        {tela.dbeFAX, "FAX_COBRANCA"},
        {tela.dbeEmail, "E_MAIL_COBRANCA"},
        {tela.dbeCaixaPostal, "CAIXA_POSTAL_COBRANCA"},
        {tela.dbeLatitudeCobranca, "LATITUDE_COBRANCA"},
        {tela.dbeLongitudeCobranca, "LONGITUDE_COBRANCA"},
        {tela.dbeHorarioEntrega, "HORARIO_ENTREGA"},
    };
    // Binding goes through one table of edit and column, so a new address column needs a line
    // there and no further code here.
    for (const auto& [e, campo] : colunas) {
        e->setDataSource(dsCliente);
        e->setDataField(campo);
    }
    // The main address is the entity's, copied on every save: it is shown, never typed here.
    for (ui::TDBEdit* e : {tela.dbeCEPPrincipal, tela.dbeEnderecoPrincipal, tela.dbeNumeroPrincipal,
                           tela.dbeBairroPrincipal, tela.dbeCidadePrincipal, tela.dbeUFPrincipal, dbeCidade, dbeUF}) {
        // The list also holds the charging city and state, dbeCidade and dbeUF, so those two start
        // locked like the main address.
        e->setEnabled(false);
        e->ReadOnly = true;
    }
    dbeCEP->OnExit = [this] { dbeCEPExit(); };
    sbPesquisaCEP->OnClick = [this] { sbPesquisaCEPClick(); };
    btnPesquisaCEPCobranca->OnClick = [this] { btnPesquisaCEPCobrancaClick(); };
    ui::setSearchButton(dbeCEP, btnPesquisaCEPCobranca);
    // The edit is captured by value because the handler outlives the loop variable.
    for (ui::TDBEdit* e : {tela.dbeLatitude, tela.dbeLongitude, tela.dbeLatitudeCobranca, tela.dbeLongitudeCobranca})
        e->OnKeyPress = [e](QChar& ch) { FiltraTeclaCoordenada(*e, ch); };
    criaLocaisEntrega();
    // The street and district as the show left them.
    if (enderecoLivre_ >= 0) EnderecoCobranca().HabilitaCampos(enderecoLivre_ == 1);
}

// The page is built first because the structure copies the control pointers; read earlier, they
// would not yet point at the page's edits.
EnderecoCEP TF_Entidade2_Cliente::EnderecoCobranca() {
    Paginas->Garante(tsEnderecoCobranca);
    return EnderecoCEP{&qryCliente, "CEP_COBRANCA", "ENDERECO_COBRANCA", "BAIRRO_COBRANCA", "CIDADE_COBRANCA",
                       "UF_COBRANCA", dbeEndereco, dbeBairro, dbeCidade, dbeUF, DBENUMERO};
}

// A closed or empty configuration counts as "no service", which sends the lookups to the database
// tables.
bool TF_Entidade2_Cliente::UsaServicoCEP() const {
    db::Query& cfg = Entidade().Q_ConfigMerix;
    return cfg.Active() && !cfg.IsEmpty() && cfg.FieldByName("UTILIZA_WEBSERVICE_CEP").AsFloat() == 1;
}

// Remembers the choice even when the page is not built, and does not force it to be built;
// criaEnderecos applies the remembered value later.
void TF_Entidade2_Cliente::HabilitaEnderecoCobranca(bool flag) {
    enderecoLivre_ = flag ? 1 : 0;
    if (Paginas->Construida(tsEnderecoCobranca)) EnderecoCobranca().HabilitaCampos(flag);
}

// Fills the charging address from the typed code by one of two routes, chosen by the
// configuration. The search buttons end up here or in the same service step, so a picked code and
// a typed one are treated alike.
void TF_Entidade2_Cliente::dbeCEPExit() {
    // Merely passing through the edit while the row is being viewed must not query anything or
    // change the row.
    if (!Editando()) return;
    const std::string cep = qryCliente.FieldByName("CEP_COBRANCA").AsString();
    const bool exterior = qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E";
    if (UsaServicoCEP()) {
        TDadosCEP dados;
        const int r = ConsultaServicoCEP(cep, dados);
        if (EnderecoCEP::RespostaServico(r, exterior)) return EnderecoCobranca().AplicaServico(dados);
        // A client of type "E" may leave the edit with this answer, keeping the address as typed;
        // for the others the same answer reaches the Abort below.
        if (r == -1 && exterior) return;
        ui::Abort();  // the focus stays in the postal-code edit
    }
    HabilitaEnderecoCobranca(true);
    // The client's own check tells an unknown code first.
    const bool conhecido = !cep.empty() && ValidaCEPCliente(cep) && Editando();
    // The test stops early on an empty code, so no message appears for it; a filled code goes
    // through ValidaCEPCliente, which shows its own warning when unknown. The lookup is called in
    // either case and is told the outcome.
    EnderecoCobranca().BuscaNoBanco(conhecido, {});
}

void TF_Entidade2_Cliente::sbPesquisaCEPClick() {
    dbeCEP->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal5(
        "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF \"Estado\"  "
        "FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
        1, 3, 1, "");
    if (v.isNull()) return;
    // The row must be in edit before the code is written, and dbeCEPExit would return at once if
    // it were not.
    if (!Editando()) qryCliente.Edit();
    qryCliente.FieldByName("CEP_COBRANCA").AsVariant(v);
    // Setting the field does not leave the edit, so the exit step is called by hand to fill the
    // address.
    dbeCEPExit();
}

void TF_Entidade2_Cliente::btnPesquisaCEPCobrancaClick() {
    // The handler tests the button itself, so a call that does not come from a click on it still
    // respects its locked state.
    if (!btnPesquisaCEPCobranca->isEnabled()) return;
    if (!UsaServicoCEP()) return sbPesquisaCEPClick();
    TDadosCEP dados;
    const int r = PesquisaServicoCEP(dados);
    // This answer ends the search before the row is put into edit, so an untouched client stays
    // untouched.
    if (r == -2) return;
    if (!Editando()) qryCliente.Edit();
    if (EnderecoCEP::RespostaServico(r, qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E")) {
        // The code comes from the service's answer, not from the edit, since the user searched for
        // it there; the rest of the address follows from the same data.
        qryCliente.FieldByName("CEP_COBRANCA").AsString(dados.CEP);
        return EnderecoCobranca().AplicaServico(dados);
    }
    if (dbeCEP->isEnabled()) dbeCEP->setFocus(Qt::OtherFocusReason);
}
