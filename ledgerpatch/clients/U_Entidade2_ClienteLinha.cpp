/*
 * Edits one product line preference of a client together with the SIF restrictions that hang from
 * it. Leaving either edit field resolves the line code into its description and key. The
 * restriction rows come from a query that the opener hands over, and they are filtered by the key
 * of the current line row. For that reason both restriction buttons store the line row first and
 * then put it back into edit.
 */
#include "ledgerpatch/clients/U_Entidade2_ClienteLinha.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/CampoCodigo.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"

TF_Entidade2_ClienteLinha* F_Entidade2_ClienteLinha = nullptr;

TF_Entidade2_ClienteLinha::TF_Entidade2_ClienteLinha(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_ClienteLinha", QStringLiteral("Preferências por Linha de Produto")) {
    dbCodigoLinha = Campo<ui::TDBEdit>("dbCodigoLinha", "CODIGO_LINHA", QStringLiteral("Linha"));
    dbLbDescricao = ui::component<ui::TDBText>(Campos, "dbLbDescricao");
    dbLbDescricao->setDataSource(DS);
    dbLbDescricao->setDataField("DESCRICAO");
    psqLinha = BotaoPesquisa("psqLinha", dbCodigoLinha, dbLbDescricao, [this] {
        // Tested here as well, so a disabled button does nothing however its handler is reached.
        if (!psqLinha->isEnabled()) return;
        // The client code as a whole number, 0 when it is none.
        const db::Value cliente = fw::ComoInteiro(Cliente ? Cliente() : db::Value());
        const db::Value v = entidade::PesquisaGlobal5(
            "SELECT L.CODIGO_LINHA \"Linha\", L.DESCRICAO \"Descrição\" FROM MERIX_VEN.LINHA L WHERE NOT EXISTS (SELECT 1"
            " FROM MERIX_VEN.LINHA_CLIENTE LC WHERE LC.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA AND LC.CODIGO_CLIENTE ="
            " :CODIGO_CLIENTE) ORDER BY L.CODIGO_LINHA",
            1, 2, 3, "", {{"CODIGO_CLIENTE", cliente.isNull() ? db::Value(0) : cliente}});
        EscreveEscolha("CODIGO_LINHA", v, dbCodigoLinha, [this] { dbCodigoLinhaExit(); });
    });
    dbLimiteProducao =
        Campo<ui::TDBEdit>("dbLimiteProducao", "LIMITE_DATA_PRODUCAO", QStringLiteral("Dias máximo produção aceito"));
    dbLimiteProducao->setMaximumWidth(90);
    ui::setSearchButton(dbLimiteProducao, psqLinha);
    dbCodigoLinha->OnExit = [this] { dbCodigoLinhaExit(); };
    // The limit field runs the same check as the code, so an unknown line is also caught on
    // leaving the limit.
    dbLimiteProducao->OnExit = [this] { dbCodigoLinhaExit(); };
    PrimeiroCampo = dbCodigoLinha;

    auto* grupo = new QGroupBox(QStringLiteral("Restrição SIF"), ClientArea);
    auto* l = new QHBoxLayout(grupo);
    cxGrid = ui::component<ui::DBGrid>(grupo, "cxGrid");
    cxGrid->ReadOnly = false;
    cxGrid->addColumn("CODIGO_SIF", QStringLiteral("SIF não Permitido (Lista Negra)"), 220);
    l->addWidget(cxGrid, 1);
    auto* botoes = new QVBoxLayout;
    b_addRestricao = ui::component<ui::TSpeedButton>(grupo, "b_addRestricao");
    b_addRestricao->setCaption(QStringLiteral("&Adiciona"));
    b_ExcluiRestricao = ui::component<ui::TSpeedButton>(grupo, "b_ExcluiRestricao");
    b_ExcluiRestricao->setCaption(QStringLiteral("&Exclui"));
    botoes->addWidget(b_addRestricao);
    botoes->addWidget(b_ExcluiRestricao);
    botoes->addStretch(1);
    l->addLayout(botoes);
    ClientLayout->addWidget(grupo, 1);
    b_addRestricao->OnClick = [this] { b_addRestricaoClick(); };
    b_ExcluiRestricao->OnClick = [this] { b_ExcluiRestricaoClick(); };
    // The menu goes through the buttons' Click, which keeps one path for both ways of adding and
    // deleting.
    Adiciona1->OnClick = [this] { b_addRestricao->Click(); };
    Exclui1->OnClick = [this] { b_ExcluiRestricao->Click(); };
    Modifica1->setVisible(false);
    ui::setPopupMenu(cxGrid, PopupMenu2);
    setMinimumSize(460, 360);
}

void TF_Entidade2_ClienteLinha::FormShow() {
    TDetalheRegistro5::FormShow();
    // The source is assigned after construction, so it can only be bound to the grid when the
    // window is shown.
    if (FonteRestricoes) cxGrid->setDataSource(FonteRestricoes);
    reabreRestricoes();
}

// Reads the restrictions of the current line row again. The query is closed first so that Open
// runs with the new key; without a query or a line row nothing happens.
void TF_Entidade2_ClienteLinha::reabreRestricoes() {
    db::Query* q = Dados();
    if (!Restricoes || !q) return;
    Restricoes->Close();
    Restricoes->ParamByName("ID_LINHA_CLIENTE").AsVariant(q->FieldByName("ID_LINHA_CLIENTE").AsVariant());
    Restricoes->Open();
}

void TF_Entidade2_ClienteLinha::dbCodigoLinhaExit() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    const db::Value codigo = q->FieldByName("CODIGO_LINHA").AsVariant();
    // An empty code also clears the description and the key, so the row doesn't keep pointing at
    // the line chosen before.
    if (codigo.isNull() || codigo.asString().empty()) {
        q->FieldByName("DESCRICAO").Clear();
        q->FieldByName("SEQUENCIAL_LINHA").Clear();
        return;
    }
    // Two look-ups by the same code: the description is for display and also tells whether the
    // line exists, while SEQUENCIAL_LINHA is the key the search compares with LINHA_CLIENTE.
    const db::Value descricao = U_MERIX::BuscaCampo("MERIX_VEN.LINHA", "DESCRICAO", "CODIGO_LINHA", "", codigo);
    q->FieldByName("DESCRICAO").AsVariant(descricao);
    const db::Value sequencial = U_MERIX::BuscaCampo("MERIX_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", "", codigo);
    if (!sequencial.isNull()) q->FieldByName("SEQUENCIAL_LINHA").AsVariant(sequencial);
    if (descricao.isNull() || descricao.asString().empty()) {
        ui::Messages::MessageBox("Linha não cadastrada!", ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
        dbCodigoLinha->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
}

// Does nothing when the row isn't in edit or insert. Otherwise Edit follows the save, so the user
// can go on changing the same row.
void TF_Entidade2_ClienteLinha::gravaLinha() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    Grava();
    q->Edit();
}

void TF_Entidade2_ClienteLinha::b_addRestricaoClick() {
    if (!b_addRestricao->isEnabled() || !Restricoes) return;
    // A restriction names its line: a new line preference is stored first.
    gravaLinha();
    // Only a closed query is opened here; one already open keeps its rows and just gets a new one
    // appended.
    if (!Restricoes->Active()) reabreRestricoes();
    Restricoes->Append();
    if (cxGrid->isVisible() && cxGrid->isEnabled()) cxGrid->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_ClienteLinha::b_ExcluiRestricaoClick() {
    if (!b_ExcluiRestricao->isEnabled() || !Restricoes) return;
    // Tested before gravaLinha, so a click on an empty list doesn't store the line row as a side
    // effect.
    if (!Restricoes->Active() || Restricoes->IsEmpty()) {
        ui::Messages::MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    gravaLinha();
    // Deleted without a question, as the clerks are used to; written at once.
    Restricoes->Delete();
    cliente::GravaJa(*Restricoes);
}
