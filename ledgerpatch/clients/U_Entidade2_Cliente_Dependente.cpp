/*
 * Builds the form for one dependant and binds its edits and radio groups to the row's columns.
 * Leaving the CPF edit runs the configurable check and, on a bad number, brings the user back to
 * the edit. Closing depends on the state of the row: a row in edit takes the save path, while
 * other states go to the base class.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Dependente.h"

#include "framework/U_MERIX.h"
#include "platform/kits/Documentos.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_Dependente* F_Entidade2_Cliente_Dependente = nullptr;

TF_Entidade2_Cliente_Dependente::TF_Entidade2_Cliente_Dependente(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Cliente_Dependente", QStringLiteral("Detalhe Dependentes")) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "NOME", QStringLiteral("Nome"));
    DBEdit2 = Campo<ui::TDBDateEdit>("DBEdit2", "DATA_NASCIMENTO", QStringLiteral("Data Nascimento"));
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "RG", QStringLiteral("RG"));
    DBEdit4 = Campo<ui::TDBEdit>("DBEdit4", "CPF", QStringLiteral("CPF"));
    rgSexo = Campo<ui::TDBRadioGroup>("rgSexo", "SEXO", QStringLiteral("Sexo"));
    rgSexo->setItems({QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    rgSexo->setValues({"M", "F"});
    rgGrau = Campo<ui::TDBRadioGroup>("rgGrau", "GRAU_PARENTESCO", QStringLiteral("Grau Parentesco"));
    // Texts and stored values are paired by position: "Conjuge" is seventh in this list and is
    // stored as "7". A new entry must take the same place in both lists, or existing rows would
    // show another kinship.
    rgGrau->setItems({QStringLiteral("Filho(a)"), QStringLiteral("Pais"), QStringLiteral("Irmão(a)"), QStringLiteral("Avós"),
                      QStringLiteral("Neto(a)"), QStringLiteral("Sobrinho(a)"), QStringLiteral("Conjuge"),
                      QStringLiteral("Outros")});
    rgGrau->setValues({"1", "2", "3", "4", "5", "6", "7", "8"});
    rgSituacao = Campo<ui::TDBRadioGroup>("rgSituacao", "INATIVO", QStringLiteral("Situação"));
    rgSituacao->setItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    rgSituacao->setValues({"0", "1"});
    DBEdit4->OnExit = [this] {
        if (!Editando() || CPFAceito(DBEdit4->text().toStdString())) return;
        ui::Messages::MessageBox("CPF inválido !", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        DBEdit4->setFocus(Qt::OtherFocusReason);
    };
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(460);
}

// An empty CPF is accepted, and so is any text while validar_cnpj_cpf is not "1": with "0" even
// "123" passes. Only then are the check digits compared.
bool TF_Entidade2_Cliente_Dependente::CPFAceito(const std::string& cpf) {
    if (cpf.empty() || U_MERIX::BuscaConfig("validar_cnpj_cpf").asString() != "1") return true;
    return kits::DigitosCPFConferem(QString::fromStdString(cpf));
}

void TF_Entidade2_Cliente_Dependente::B_SairClick() {
    // A dependant opened for change leaves as "Grava" does; a new one through the closing question.
    if (MainTable && MainTable->State() == db::dsEdit) return B_GravaClick();
    TDetalheRegistro::B_SairClick();
}
