// The entity detail window's contacts: phone numbers, the postal code's lookups and the billing
// e-mail a client must have.
#include <QString>

#include "framework/U_CEP.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

using namespace entidade;

void TF_Entidade2_Detalhe::ValidaTelefone(bool grade, const std::string& numero, char tipo) {
    const std::string nome = tipo == 'C' ? "Celular" : tipo == 'F' ? "FAX" : "Telefone";
    const bool telemarketing = U_MERIX::BuscaConfig("utiliza_telemarketing").asFloat() == 1;
    QWidget* foco = tipo == 'F' ? static_cast<QWidget*>(dbeFAX) : tipo == 'C' ? DBEdit1 : (!telemarketing ? dbeTelefone : nullptr);
    const QString texto = QString::fromStdString(numero);
    if (texto.size() < 8)
        Recusa("Campo " + (grade ? std::string("Telefone") : nome) + ", obrigatório ter no mínimo 8 dígitos!",
               ui::MB_ICONWARNING, foco, {});
    if (!grade || telemarketing) {
        const QChar primeiro = texto.at(0);
        if (texto.count(primeiro) > 7) Recusa("Número de " + nome + " Inválido!", ui::MB_ICONWARNING, foco, {});
    }
}

void TF_Entidade2_Detalhe::dbeCEPExit() {
    if (!qryEntidade.Active() || !Editando(qryEntidade)) return;
    if (qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "E") return;
    const std::string cep = qryEntidade.FieldByName("CEP").AsString();
    if (Config("UTILIZA_WEBSERVICE_CEP").asFloat() == 1) {
        if (!F_CEP_) F_CEP_ = new TF_CEP();
        const int r = F_CEP_->Consulta(cep);
        if (r == -1) Recusa(CEPNaoEncontrado, ui::MB_ICONERROR, dbeCEP, {});
        if (r != 0) Recusa("Falha na Comunicação!", ui::MB_ICONERROR, dbeCEP, {});
        const TDadosCEP& d = F_CEP_->Dados;
        bool atualiza = true;
        if (!Vazio(qryEntidade.FieldByName("ENDERECO")))
            atualiza = ui::Messages::MessageDlg("Atualizar o campos?\rEndereço: " + d.Endereco + "\r" + "Bairro: " +
                                                    d.Bairro + "\r" + "Cidade: " + d.Municipio + "-" + d.UF,
                                                ui::MsgDlgType::mtConfirmation, ui::mbYesNo) == ui::mrYes;
        if (atualiza) {
            qryEntidade.FieldByName("ENDERECO").AsString(d.Endereco);
            qryEntidade.FieldByName("BAIRRO").AsString(d.Bairro);
            qryEntidade.FieldByName("CIDADE").AsString(d.Municipio);
            qryEntidade.FieldByName("UF").AsString(d.UF);
            DBENUMERO->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (cep.empty()) return;
    db::Query qryCEP("Data_Base");
    qryCEP.SQL.Add("SELECT * FROM MERIX_FIN.CEP WHERE CEP.CEP = :CEP");
    qryCEP.ParamByName("CEP").AsString(cep);
    qryCEP.Open();
    if (qryCEP.Eof()) {
        ui::Messages::MessageBox("O CEP " + dbeCEP->Text() + " não está cadastrado.", "Mensagem",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        if (qryEntidade.State() == db::dsInsert) dbeCEP->setFocus(Qt::OtherFocusReason);
    } else if (Vazio(qryEntidade.FieldByName("ENDERECO"))) {
        qryEntidade.FieldByName("ENDERECO").AsVariant(qryCEP.FieldByName("LOGRADOURO").AsVariant());
    }
    db::Query qryCidade("Data_Base");
    qryCidade.SQL.Add(
        "SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C "
        "WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP");
    qryCidade.ParamByName("CEP").AsString(cep);
    qryCidade.Open();
    const bool credito = U_MERIX::BuscaConfig("APROVACAO_LIMITE_CREDITO").asFloat() == 1;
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
    if (qryCEP.Eof())
        ui::Messages::MessageBox("CEP Inválido!!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
}

void TF_Entidade2_Detalhe::RegraEmailFaturamento() {
    if (!qryEntidade.Active() || qryEntidade.IsEmpty()) return;
    db::Value inicio = Config("ENTIDADE_INICIO_VALIDA_EMAIL");
    if (inicio.isNull()) return;
    db::Field& cadastro = qryEntidade.FieldByName("DATA_CADASTRO");
    if (cadastro.IsNull() || cadastro.AsFloat() < inicio.asFloat() || !PossuiTipo(Cliente)) return;
    db::Query q("Data_Base");
    q.SQL.Add("SELECT 1 FROM MERIX_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE AND tipo_mail = 'FA'");
    q.ParamByName("ID_ENTIDADE").AsVariant(qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    q.Open();
    if (q.Eof())
        Recusa("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta Entidade!",
               ui::MB_ICONERROR, nullptr, {});
}
