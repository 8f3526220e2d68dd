/*
 * Edits the document series that a carrier uses for one company. The constructor binds the
 * controls to the row and keeps a reference to the carrier window, which FormShow and Grava ask
 * whether an out-of-state series is in use. Leaving the company field or choosing from the search
 * refreshes the company's name, while leaving the MDFE field changes only its alignment.
 */
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Serie.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"

TF_Entidade2_Transportadora_Serie* F_Entidade2_Transportadora_Serie = nullptr;

TF_Entidade2_Transportadora_Serie::TF_Entidade2_Transportadora_Serie(QWidget* owner,
                                                                     entidade::IJanelaTransportadora& transportadora)
    : TDetalheRegistro5(owner, "F_Entidade2_Transportadora_Serie", QStringLiteral("Detalhes Configuração por Empresa")),
      Transportadora(transportadora) {
    dbtCodigo = Campo<ui::TDBText>("dbtCodigo", "SEQUENCIAL_TRANSPORTADORA_CTE", QStringLiteral("Código"));
    edtEmpresa = Campo<ui::TDBEdit>("edtEmpresa", "CODIGO_EMPRESA", QStringLiteral("Empresa"));
    edtNomeEmpresa = ui::component<ui::TDBText>(Campos, "edtNomeEmpresa");
    edtNomeEmpresa->setDataSource(DS);
    edtNomeEmpresa->setDataField("RAZAO_SOCIAL");
    SpeedButton3 = BotaoPesquisa("SpeedButton3", edtEmpresa, edtNomeEmpresa, [this] { SpeedButton3Click(); });
    edtEmpresa->OnExit = [this] { edtEmpresaExit(); };
    edtSerie = Campo<ui::TDBEdit>("edtSerie", "SERIE_TRANSPORTE", QStringLiteral("Série"));
    edtSerieForaEstado =
        Campo<ui::TDBEdit>("edtSerieForaEstado", "SERIE_TRANSPORTE_FORA_ESTADO", QStringLiteral("Série Fora do Estado"));
    edtMDFE = Campo<ui::TDBEdit>("edtMDFE", "SERIE_MDFE", QStringLiteral("Série MDFE"));
    for (ui::TDBEdit* e : {edtSerie, edtSerieForaEstado, edtMDFE}) e->setMaxLength(3);
    edtMDFE->OnExit = [this] { edtMDFEExit(); };
    PrimeiroCampo = edtEmpresa;
    F_Entidade2_Transportadora_Serie = this;
}

TF_Entidade2_Transportadora_Serie::~TF_Entidade2_Transportadora_Serie() {
    // Leaves the global alone when a window built later has already replaced it.
    if (F_Entidade2_Transportadora_Serie == this) F_Entidade2_Transportadora_Serie = nullptr;
}

void TF_Entidade2_Transportadora_Serie::FormShow() {
    TDetalheRegistro5::FormShow();
    // Asked at each showing rather than in the constructor, so a change of the carrier's setting
    // between two openings takes effect.
    const bool foraDoEstado = Transportadora.UtilizaSerieForaEstado();
    edtSerieForaEstado->setEnabled(foraDoEstado);
    ui::setLocked(edtSerieForaEstado, !foraDoEstado);
    // Aligns the field for the value already in the row; otherwise that would wait until the user
    // first left the field.
    edtMDFEExit();
}

void TF_Entidade2_Transportadora_Serie::Grava() {
    // Cleared here rather than when the window opens, so that opening a row and leaving it
    // unsaved does not change it.
    if (Editando() && !Transportadora.UtilizaSerieForaEstado())
        MainTable->FieldByName("SERIE_TRANSPORTE_FORA_ESTADO").Clear();
    // The base save comes last so that the cleared series is part of what it saves.
    TDetalheRegistro5::Grava();
}

void TF_Entidade2_Transportadora_Serie::SpeedButton3Click() {
    edtEmpresa->setFocus(Qt::OtherFocusReason);
    EscreveEscolha("CODIGO_EMPRESA",
                   entidade::PesquisaGlobal5("SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" "
                                             "FROM merix_fis.empresa ORDER BY RAZAO_SOCIAL",
                                             1, 2, 1, ""),
                   edtEmpresa, [this] { edtEmpresaExit(); });
}

void TF_Entidade2_Transportadora_Serie::edtEmpresaExit() {
    if (!Editando()) return;
    const db::Field& e = MainTable->FieldByName("CODIGO_EMPRESA");
    // Stays null when the code is empty or the lookup finds nothing, and writing it then blanks
    // RAZAO_SOCIAL. The previous company's name thus does not remain beside a new code. Unlike the
    // insurer lookup, an unknown code brings no message and stays in the row.
    db::Value nome;
    if (!e.IsNull()) nome = U_MERIX::BuscaCampo("MERIX_FIS.Empresa", "Razao_Social", "CODIGO_EMPRESA", "", e.AsVariant());
    MainTable->FieldByName("RAZAO_SOCIAL").AsVariant(nome);
}

void TF_Entidade2_Transportadora_Serie::edtMDFEExit() {
    // A window without a table and a table without this column both count as an empty field, so
    // the method can be called in either state.
    const db::Field* f = MainTable ? MainTable->FindField("SERIE_MDFE") : nullptr;
    const bool preenchida = f && !f->IsNull() && !f->AsString().empty();
    edtMDFE->setAlignment(preenchida ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}
