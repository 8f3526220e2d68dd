#pragma once
// TF_Entidade2_Representante_Adiciona_Cliente ("Adiciona Cliente"): links clients to a sales agent
// in bulk: one client, the clients of one of the agent's regions or of one sector of them, another
// agent's clients in this agent's regions, or every client of the agent's regions. Only clients
// of the agent's regions are linked; the bulk ways skip blocked clients and clients already linked
// to the agent (active or excluded).
#include <QRadioButton>

#include "framework/C_DETAIL_FORM.h"
#include "platform/ui/NumEdit.h"

class TF_Entidade2_Representante_Adiciona_Cliente : public TDetail_Form {
    Q_OBJECT
public:
    // `agente`: the agent's code; `entidade`: the agent's entity code, which its region links hold.
    TF_Entidade2_Representante_Adiciona_Cliente(const db::Value& agente, const db::Value& entidade,
                                               QWidget* owner = nullptr);

    QRadioButton *rbCliente, *rbRegiao, *rbSetor, *rbAgente, *rbTodos;
    ui::TNumEdit *NumEdit4, *NumEdit1, *NumEdit2, *NumEdit3;  // client, region, sector, agent
    ui::TSpeedButton *SpeedButton4, *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QLabel *Label4, *Label1, *Label2, *Label3;

    void AtivaCampos();
    // The exit check of an edit: its name into the label, or the message and the focus back.
    bool ConfereCampo(ui::TNumEdit* edit);
    void B_OKClick();

private:
    db::Value agente_, entidade_;
};

extern TF_Entidade2_Representante_Adiciona_Cliente* F_Entidade2_Representante_Adiciona_Cliente;
