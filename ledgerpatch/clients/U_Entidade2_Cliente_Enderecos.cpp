// "Endereços": the charging address's postal code, by the database's tables or by the postal-code
// service, and the coordinates' key filter.
#include <functional>

#include "framework/U_CEP.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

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
    const int inicio = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const int tamanho = edit.hasSelectedText() ? int(edit.selectedText().size()) : 0;
    depois.replace(inicio, tamanho, ch);
    const bool sinalNoInicio = depois.lastIndexOf('-') <= 0;
    if (!sinalNoInicio || depois.count('.') > 1) ch = QChar();
}

namespace {

// The postal-code service window: the library's when there is one, else one for the call.
int comServicoCEP(const std::function<int(TF_CEP&)>& pede, TDadosCEP& dados) {
    if (F_CEP) {
        const int r = pede(*F_CEP);
        dados = F_CEP->Dados;
        return r;
    }
    TF_CEP cep;
    const int r = pede(cep);
    dados = cep.Dados;
    return r;
}

}  // namespace

bool TF_Entidade2_Cliente::UsaServicoCEP() const {
    db::Query& cfg = Entidade().Q_ConfigMerix;
    return cfg.Active() && !cfg.IsEmpty() && cfg.FieldByName("UTILIZA_WEBSERVICE_CEP").AsFloat() == 1;
}

void TF_Entidade2_Cliente::HabilitaEnderecoCobranca(bool flag) {
    for (ui::TDBEdit* e : {dbeEndereco, dbeBairro}) {
        e->setEnabled(flag);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, flag ? ui::clWindow : ui::clMenu);
        e->setPalette(p);
    }
    for (ui::TDBEdit* e : {dbeCidade, dbeUF}) ui::setLocked(e, true);
}

void TF_Entidade2_Cliente::AplicaEnderecoServico(const TDadosCEP& d) {
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    f("ENDERECO_COBRANCA").AsString(d.Endereco);
    f("BAIRRO_COBRANCA").AsString(d.Bairro);
    f("CIDADE_COBRANCA").AsString(d.Municipio);
    f("UF_COBRANCA").AsString(d.UF);
    // What the service gave is kept; what it did not give is typed.
    const std::pair<ui::TDBEdit*, bool> campos[] = {{dbeEndereco, !d.Endereco.empty()}, {dbeBairro, !d.Bairro.empty()}};
    for (const auto& [e, dado] : campos) {
        e->setEnabled(!dado);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, dado ? ui::clMenu : ui::clWindow);
        e->setPalette(p);
    }
    DBENUMERO->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Cliente::dbeCEPExit() {
    if (!Editando()) return;
    const std::string cep = qryCliente.FieldByName("CEP_COBRANCA").AsString();
    if (UsaServicoCEP()) {
        TDadosCEP dados;
        const int r = comServicoCEP([&](TF_CEP& s) { return s.Consulta(cep); }, dados);
        if (r == 0) return AplicaEnderecoServico(dados);
        if (r == -1) {
            if (qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E") return;
            ui::Messages::MessageBox("CEP não encontrado!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        } else {
            ui::Messages::MessageBox("Falha na Comunicação!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        }
        ui::Abort();  // the focus stays in the postal-code edit
    }
    HabilitaEnderecoCobranca(true);
    if (!cep.empty() && ValidaCEPCliente(cep) && Editando() && qryCliente.FieldByName("ENDERECO_COBRANCA").AsString().empty())
        qryCliente.FieldByName("ENDERECO_COBRANCA")
            .AsString(U_MERIX::BuscaCampo("MERIX_FIN.CEP", "Logradouro", "CEP", "", db::Value(cep)).asString());
    qryCidade.Close();
    qryCidade.ParamByName("CEP").AsString(cep);
    qryCidade.Open();
    const bool achou = !qryCidade.Eof();
    if (U_MERIX::BuscaConfig("APROVACAO_LIMITE_CREDITO").asString() != "1") {
        if (achou) {
            qryCliente.FieldByName("CIDADE_COBRANCA").AsVariant(qryCidade.FieldByName("DESCRICAO").AsVariant());
            qryCliente.FieldByName("UF_COBRANCA").AsVariant(qryCidade.FieldByName("UF").AsVariant());
        }
    } else {
        qryCliente.FieldByName("CIDADE_COBRANCA").AsVariant(achou ? qryCidade.FieldByName("DESCRICAO").AsVariant() : db::Value());
        qryCliente.FieldByName("UF_COBRANCA").AsVariant(achou ? qryCidade.FieldByName("UF").AsVariant() : db::Value());
    }
    qryCidade.Close();
    if (cep.empty()) return;
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /*PRG#4358*/ C.DESCRICAO  FROM MERIX_FIN.CIDADE C, MERIX_FIN.CEP CEP ");
    q.SQL.Add(" WHERE C.CODIGO = CEP.CODIGO_CIDADE ");
    q.SQL.Add("   AND CEP.CEP = :CEP ");
    q.ParamByName("CEP").AsString(cep);
    q.Open();
    if (q.Eof()) ui::Messages::MessageBox("CEP Inválido!!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
}

void TF_Entidade2_Cliente::sbPesquisaCEPClick() {
    dbeCEP->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal5(
        "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF \"Estado\"  "
        "FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
        1, 3, 1, "");
    if (v.isNull()) return;
    if (!Editando()) qryCliente.Edit();
    qryCliente.FieldByName("CEP_COBRANCA").AsVariant(v);
    dbeCEPExit();
}

void TF_Entidade2_Cliente::btnPesquisaCEPCobrancaClick() {
    if (!btnPesquisaCEPCobranca->isEnabled()) return;
    if (!UsaServicoCEP()) return sbPesquisaCEPClick();
    TDadosCEP dados;
    const int r = comServicoCEP([](TF_CEP& s) { return s.Pesquisa(); }, dados);
    if (r == -2) return;
    if (!Editando()) qryCliente.Edit();
    if (r == 0) {
        qryCliente.FieldByName("CEP_COBRANCA").AsString(dados.CEP);
        return AplicaEnderecoServico(dados);
    }
    if (r == -1 && qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E") return;
    if (r == -1)
        ui::Messages::MessageBox("CEP não encontrado!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
    else
        ui::Messages::MessageBox("Falha na Comunicação!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
    if (dbeCEP->isEnabled()) dbeCEP->setFocus(Qt::OtherFocusReason);
}
