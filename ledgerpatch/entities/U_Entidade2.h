#pragma once
// TF_Entidade2: the entity list, the entry window of the entity registration. It narrows the
// entities by kind, by active state and by one field condition, orders them by a clicked title,
// and opens the detail window to create, change (or only view) an entity.
#include <array>
#include <string>
#include <vector>

#include "framework/C_EntryGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

class TF_Entidade2_Detalhe;

class TF_Entidade2 : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2(QWidget* parent = nullptr);
    ~TF_Entidade2() override;

    // The marker after which the search writes its condition.
    static constexpr const char* kMarcaContinuacao = "/*CONTINUACAO DA CLAUSULA WHERE*/";

    db::Query qryEntidades;
    db::Query Q_Tipo_Entidade;
    db::Query Q_PermissaoUsuario;
    db::Query qryExcluiEntidade;
    ui::TDataSource* dsEntidades;
    ui::DBGrid* ListaEntidades;

    ui::TGroupBox* GroupBox1;
    ui::TCheckBox* CheckBox1;  // Assessor Pecuário
    ui::TCheckBox* CheckBox2;  // Cliente
    ui::TCheckBox* CheckBox3;  // Fornecedor
    ui::TCheckBox* CheckBox4;  // Funcionário
    ui::TCheckBox* CheckBox5;  // Pecuarista
    ui::TCheckBox* CheckBox6;  // Agente
    ui::TCheckBox* CheckBox7;  // Transportadora
    ui::TCheckBox* CheckBox8;  // Cooperado
    ui::TCheckBox* cbxTerceiro;
    ui::TCheckBox* ckTodas;
    ui::TRadioGroup* cxRGAtivas;

    ui::TComboBox* ComboBox1;  // field
    ui::TComboBox* ComboBox2;  // operator
    ui::TEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    ui::TButton* B_Pesquisa;
    ui::TSpeedButton* B_PreCadastro;
    QAction* SeparadorPreCadastro = nullptr;
    ui::TSpeedButton* SpeedButton1;  // hidden "Pes&quisa"

    // The nine kinds in the order of the list's parameters tipo1 ... tipo9.
    struct Tipo {
        int codigo;
        const char* coluna;  // column of Q_Tipo_Entidade
        ui::TCheckBox* caixa;
    };
    std::array<Tipo, 9> Tipos() const;

    // The statement of the window's design; every search starts again from it.
    std::string SQLBase;

    void FormShow() override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_PesquisaClick();
    void B_PreCadastroClick();
    // Refresh: binds the kinds and the state and re-opens, keeping condition and ordering.
    void Atualiza_Grid();
    // Title click: ascending order by the column, kept by a refresh, dropped by a search.
    void OrdenaPor(const std::string& campo);

    // For a vehicle registration: finds (operacao other than "INSERT") or creates the driver named
    // by `table`'s CODIGO_FUNCIONARIO as a third party and writes the chosen one back there.
    void entidadeTerceiroPeloCadastroVeiculo(const std::string& operacao, db::Query& table);

private:
    void LigaTipos();
    void AbreTipos();
    void OrganizaTipos();
    void ckTodasClick();
    void AbreDetalhe(double idEntidade, bool insere);
    bool atualizando_ = false;
    std::vector<std::string> linhasBase_;  // SQLBase by lines
};

extern TF_Entidade2* F_Entidade2;
