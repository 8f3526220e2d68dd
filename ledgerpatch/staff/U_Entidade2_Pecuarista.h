#pragma once
// TF_Entidade2_Pecuarista: an entity as a cattle rancher (MERIX_PEC.PECUARISTA), its kind row and
// its tax-suspension processes. The entity detail window opens it modally, or creates it unseen to
// carry a changed CPF/CNPJ into the rancher row within the entity's own write.
#include <QLabel>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/C_DetailGrid5.h"
#include "framework/PaginasSobDemanda.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ledgerpatch/staff/Comum.h"

class TF_Entidade2_Pecuarista : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Pecuarista(QWidget* owner = nullptr);
    ~TF_Entidade2_Pecuarista() override;

    // Stores the rancher row and the kind row in one transaction (settling the open work too);
    // true when written, else the error goes on with the row in edit again.
    bool GravaDados();
    void habilitaFunrural(bool Status);
    using RegraGravacao = std::pair<const char*, std::function<void()>>;
    std::vector<RegraGravacao> RegrasGravacao();
    std::vector<RegraGravacao> RegrasProcesso();

    db::Query Q_Pecuarista;
    db::UpdateSQL Upd_Pecuarista;
    ui::TDataSource* DS_Pecuarista;
    db::Query Q_Previdencia;
    ui::TDataSource* DS_Previdencia;
    db::Query Q_Processos;
    db::UpdateSQL upd_Processos;
    ui::TDataSource* DS_Processos;

    ui::TPageControl* PageControl1;
    ui::TTabSheet *tsDados, *tsCartaoAssinatura, *tsDocumentos, *tsProcessos;
    ui::TDBText* DBText1;
    QLabel* Label2;
    ui::TDBEdit *DBEdit1, *DBdtCNPJ, *DBEFunrural, *dbeNr_lote_inicial, *dbeNr_lote_final;
    ui::TDBCheckBox *DBCheckBox1, *DBCheckBox2, *DBCheckBox3;
    ui::TDBRadioGroup *cxDBRGpFunrural, *DBRadioGroup1;
    ui::TDBLookupComboBox* cxDBLookupComboBox1;
    ui::TPanel* pnlLoteAbate;
    // The pages behind the data page: processes, signature cards, documents (each list read with
    // its page).
    fw::PaginasSobDemanda* Paginas = nullptr;
    ui::DBGrid* grdProcessos = nullptr;
    ui::TSpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;

    // --- signature cards and documents (U_Entidade2_Pecuarista_Documentos.cpp)
    db::Query Q_CartaoAssinatura;
    db::UpdateSQL UpdateSQLCartaoAssinatura;
    ui::TDataSource* DS_CartaoAssinatura;
    db::Query Q_Documentos;
    db::UpdateSQL updDocumentos;
    ui::TDataSource* dtsDocumentos;
    ui::DBGrid *DBGrid1 = nullptr, *grdDocumentos = nullptr;
    ui::TSpeedButton *btnIncluirCartaoAssinatura = nullptr, *btnExcluiCartaoAssinatura = nullptr, *btnArquivo = nullptr,
                     *btnInserirDocumento = nullptr, *btnAlterarDocumentos = nullptr, *btnExcluirDocumento = nullptr;
    void btnIncluirCartaoAssinaturaClick();
    void btnExcluiCartaoAssinaturaClick();
    void btnArquivoClick();
    void btnInserirDocumentoClick();
    void btnAlterarDocumentosClick();
    void btnExcluirDocumentoClick();
    // The compliance service's return file of the current document, downloaded and opened.
    void grdDocumentosDBTableView1Column5PropertiesChange();
    std::vector<RegraGravacao> RegrasDocumento();
    // How long the return file's server may stay silent (milliseconds).
    static int TempoLimiteRetorno;

    void FormShow() override;
    void B_NovoClick() override {}
    void B_GravaClick() override;
    void B_SairClick() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    // The process link for `idProcesso` added and stored (the search window's choice).
    void AdicionaProcesso(double idProcesso);

private:
    // The record as shown or last saved: what a close asks about.
    staff::ValoresMostrados mostrados_;
    void IncluirCartaoAssinatura();
    void VisualizarCartaoAssinatura();
    void CriaDocumentos();
    // The lists of the pages made so far, read again for the rancher shown.
    void AbreDocumentos();
    void CriaCartoes();
    void CriaListaDocumentos();
    void AbreCartoes();
    void AbreListaDocumentos();
    // A list's pending change stored at once (its own transaction); a refused one is dropped.
    void AplicaAgora(db::Query& lista);
    // The rancher row stored before a row that points to it (post, apply, edit again).
    void GravaAntes();
    void CriaDatasets();
    void CriaControles();
    void CriaProcessos();
    void AbreProcessos();
    void ArmazenaPecuarista();
    void FormCloseQuery(bool& podeFechar);
    bool Editando() const;
};

extern TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista;

namespace staff {
// The entity's changed CPF/CNPJ carried into its rancher row by the rancher window, unseen: only
// when that row still holds the document `anterior`.
void AtualizaDocumentoPecuarista(const std::string& anterior);
}  // namespace staff
