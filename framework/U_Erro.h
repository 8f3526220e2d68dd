#pragma once
// TF_Erro: the application's exception window. Translate shows the user text the database gives
// for a raw error and keeps the raw text as the technical message the user can copy; an error of
// the on-line accounting ("CTB_ONLINE") lists the recorded accounting inconsistencies instead.
#include <QLabel>
#include <exception>
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class TF_Erro : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QLabel* Image1;
    QLabel* Image2;
    ui::TMemo* Memo1;
    ui::TSpeedButton* SpeedButton1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Copiarinformaestcnicas1;
    ui::TMenuItem* Fechar1;

    db::Query Q_Mensagem;           // the user-text query on "Data_Base"
    std::string sMensagemTecnica;   // raw message of the last error shown

    // The application's exception handler.
    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The text Copiarinformaestcnicas1Click puts on the clipboard.
    std::string TextoInformacoesTecnicas() const;

    // The handler DBSync installs: Translate of F_Erro while it exists.
    static void TranslateGlobal(QObject* Sender, const std::exception& E);

private:
    void ContabilizacaoOnLine();
};

extern TF_Erro* F_Erro;
