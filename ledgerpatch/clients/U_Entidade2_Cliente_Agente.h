#pragma once
// The link of a client to one of its sales agents, edited over the client window's
// Q_ClienteRepresentante: the agent of the client's region, the visit plan by periodicity, the
// average purchase and the order limit. A link to an agent whose former link was removed revives
// that link instead of adding a second one (TF_Entidade2_Cliente::AtualizaDataExclusaoAgente).
#include <QLabel>

#include <string>

#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Cliente;

class TF_Entidade2_Cliente_Agente : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Agente(TF_Entidade2_Cliente* cliente);

    ui::TDBEdit* DBEdit1;                  // "Agente"
    ui::TSpeedButton* b_agente;
    ui::TDBText* DBText2;                  // the agent's trade name
    ui::TDBRadioGroup* VuzuzeDBRadioGroup1;  // "Periodicidade"
    ui::TDBEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5;  // route, sequence, average purchase, order limit
    QLabel *Label7, *LBL_DiaMes;
    ui::TDBComboBox *DBComboBox1, *DBComboBoxDias2, *DBComboBoxDiaMes;

    // Which visit days a periodicity keeps ('S', 'B', 'Q', 'M', 'D'); unknown or none keeps all.
    struct DiasVisita {
        bool dia1, dia2, diaMes;
    };
    static DiasVisita DiasMantidos(const std::string& periodicidade);

    void FormShow() override;
    void B_GravaClick() override;
    void Grava() override;
    void B_NovoClick() override;
    void B_SairClick() override;
    // Shows the day controls the chosen periodicity needs and keeps its text in the row.
    void PeriodicidadeClick();
    void b_agenteClick();
    // The exit of the agent, route, sequence, purchase and limit edits.
    void AgenteExit();
    // Clears the visit days the periodicity does not keep in the row; the save then clears them in
    // the stored link, in its own transaction.
    void ValidaVisita();
    void LimpaDadosVisita(const db::Value& dia, const db::Value& dia2, const db::Value& diaMes);

private:
    TF_Entidade2_Cliente* cliente_;
    bool limpaNaGravacao_ = false;  // ValidaVisita ran: the save clears the stored days too
    bool revivido();
};

extern TF_Entidade2_Cliente_Agente* F_Entidade2_Cliente_Agente;
