#pragma once
// TF_PropriedadeRuralDetalhe: one rural property of a client, edited in place on the client
// window's property list (its controls are bound to that list's data source), with the five lists
// that hang on the property: crops per harvest, plots, partners, lessee contracts and land
// registrations. A list row is stored at once by its own small window; before a row points to a
// new property the property is stored first.
#include <QTabWidget>

#include <memory>
#include <vector>

#include "framework/C_DetailGrid5.h"
#include "framework/CampoCodigo.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

class TF_PropriedadeRuralCulturaDetalhe;
class TF_PropriedadeRuralTalhaoDetalhe;
class TF_PropriedadeRuralSocioDetalhe;
class TF_PropriedadeRuralDetalheArrendatario;
class TF_PropriedadeRuralDetalheMatricula;

class TF_PropriedadeRuralDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // `DS_Propriedade`: the client window's property list, which every control edits.
    explicit TF_PropriedadeRuralDetalhe(ui::TDataSource* DS_Propriedade, QWidget* owner = nullptr);
    ~TF_PropriedadeRuralDetalhe() override;

    ui::TDataSource* DS_Propriedade;

    db::Query Q_CulturaSafra, Q_Talhao, Q_Socios, Q_Arrendatario, Q_Matricula;
    db::UpdateSQL UPD_CulturaSafra, UPD_Talhao, UPD_Socios, Upd_Arrendatario, Upd_Matricula;
    ui::TDataSource *Ds_CulturaSafra, *DS_Talhao, *DS_Socios, *DS_Arrendatario, *DS_Matricula;

    QTabWidget* PageControl1;
    QWidget *TabGeral, *TabDadosTecnicos, *TabArrendatario, *TabMatriculas, *TabCultura, *TabTalhao, *TabProfissionais,
        *TabSocios;
    ui::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10,
        *DBEdit11, *DBEdit16, *DBEdit20, *DBEdit25;
    ui::TDBRadioGroup* VuzuzeDBRadioGroup1;
    ui::TSpeedButton *b_cep, *b_UF, *b_UFCartorio, *b_posto_coleta, *b_UnidadeArea, *b_UnidadeProducao;
    ui::DBGrid *GridSafra, *GridTalhao, *GridSocios, *DBGrid1, *DBGrid2;
    ui::TSpeedButton *BtAdicionaSafra, *BtModificaSafra, *BtExcluiSafra, *BtAdicionaTalhao, *BtModificaTalhao,
        *BtExcluiTalhao, *btadionasocio, *btmodificasocio, *btexcluisocio, *b_AdicionaArrend, *b_modificaArrend,
        *b_ExcluiArrend, *b_AdicionaMatricula, *b_ModificaMatricula, *b_ExcluiMatricula;
    std::unique_ptr<fw::CampoCodigo> UF, UFCartorio, PostoColeta, UnidadeArea, UnidadeProducao, Cep;

    void FormShow() override;
    void VuzuzeDBRadioGroup1Click();
    // The postal code's exit: checks the code and fills address, city and state from it.
    void DBEdit7Exit();

    // The list actions (Adiciona, Modifica, Exclui of each list).
    void BtAdicionaSafraClick();
    void BtModificaSafraClick();
    void BtExcluiSafraClick();
    void BtAdicionaTalhaoClick();
    void BtModificaTalhaoClick();
    void BtExcluiTalhaoClick();
    void btadionasocioClick();
    void btmodificasocioClick();
    void btexcluisocioClick();
    void b_AdicionaArrendClick();
    void b_modificaArrendClick();
    void b_ExcluiArrendClick();
    void b_AdicionaMatriculaClick();
    void b_ModificaMatriculaClick();
    void b_ExcluiMatriculaClick();

    // The property row (the client's list).
    db::Dataset& Propriedade() const;
    db::Value IdPropriedade() const;

private:
    void CriaListas();
    void CriaControles();
    void CriaPesquisas();
    void AbreListas();
    // The property stored (and put back in edit) before a list action, when `quando` holds.
    bool GravaPropriedadeSe(bool quando);
    bool Inserindo() const;
    bool Editando() const;
};

extern TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe;
