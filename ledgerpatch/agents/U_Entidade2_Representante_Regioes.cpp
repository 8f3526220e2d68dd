// The agent window's "Regiões de Venda" page: the sectors of the agent's regions and, for the
// current sector, the regions, edited through the region view in their dialog and written at once.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/C_Global_Form5.h"
#include "framework/ListaAba.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Regiao.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Prepares the two linked lists without reading either of them: the region query with its write
// statements and hooks, and the scroll hook of the sector list that feeds it. Reading starts when
// the page is first shown: AbreRegioes reopens Q_Setor, whose scroll binds the sector and reopens
// Q_Regiao_Venda for it. The scroll hook has to be set before that first read, or the regions
// would not follow the sector.
void TF_Entidade2_Representante::CriaRegioes() {
    // Q_Setor (the closing check reads it too) is made with the other datasets.
    Q_Regiao_Venda.Name = "Q_Regiao_Venda";
    Q_Regiao_Venda.SQL.Add(
        "SELECT /* PRG #4379 */ * FROM MERIX_VEN.V_REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
        " AND SEQUENCIAL_SETOR_VENDA = :SETOR_VENDA ORDER BY SEQUENCIAL_REGIAO_VENDA");
    Q_Regiao_Venda.CachedUpdates = true;
    UPD_Regiao_Venda.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.V_REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA,"
        " CODIGO_REPRESENTANTE) VALUES (:SEQUENCIAL_REGIAO_REPRESENTANT, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE)");
    UPD_Regiao_Venda.ModifySQL.setText(
        "UPDATE MERIX_VEN.V_REGIAO_REPRESENTANTE SET SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,"
        " CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT");
    UPD_Regiao_Venda.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.V_REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT");
    Q_Regiao_Venda.UpdateObject = &UPD_Regiao_Venda;
    // The insert statement writes just the key, the region and the agent. Key and agent are filled
    // here, which leaves the region as the one value still to be chosen.
    Q_Regiao_Venda.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("SEQUENCIAL_REGIAO_REPRESENTANT").AsFloat(U_MERIX::ProximoSequencial("Merix_Fin.SQ_REGIAO_REPRESENTANTE"));
        ds.FieldByName("CODIGO_REPRESENTANTE").AsInteger(int(CodigoRepresentante().asFloat()));
    };
    // The lambda captures nothing: the dialog pointer is a global, read when a row is posted and
    // not when this hook is set.
    Q_Regiao_Venda.BeforePost = [](db::Dataset& ds) { RegiaoAntesDeGravar(ds, F_Entidade2_Representante_Detalhe_Regiao); };
    // With no sector to stand on, 0 is bound instead of a field of an empty list. The regions are
    // reopened in both cases, so those of the previous sector do not stay on screen.
    Q_Setor.AfterScroll = [this](db::Dataset&) {
        Q_Regiao_Venda.ParamByName("SETOR_VENDA").AsVariant(Q_Setor.IsEmpty() ? db::Value(0.0)
                                                                               : Q_Setor.FieldByName("SEQUENCIAL_SETOR_VENDA").AsVariant());
        ReabreComAgente(Q_Regiao_Venda);
    };

    // The page and its lists are made, and read, the first time it is shown.
    tsRegioesVenda = findChild<ui::TTabSheet*>(QStringLiteral("tsRegioesVenda"));
    PaginasPreferencias->Registra(tsRegioesVenda, [this] {
        CriaPaginaRegioes();
        ui::dispatch([this] { AbreRegioes(); }, this);
    });
}

void TF_Entidade2_Representante::CriaPaginaRegioes() {
    ui::TTabSheet* p = tsRegioesVenda;
    if (!p->layout()) new QVBoxLayout(p);
    auto* linha = new QHBoxLayout;
    // The cast is unchecked, so a layout already present on the page has to be a QBoxLayout.
    static_cast<QBoxLayout*>(p->layout())->addLayout(linha, 1);
    // The argument is the column's share of the spare width. With 2 for the sectors and 3 for the
    // regions, 500 spare pixels split into 200 and 300, as the button column has no stretch.
    auto coluna = [&](int estica) {
        auto* c = new QWidget(p);
        new QVBoxLayout(c);
        c->layout()->setContentsMargins(0, 0, 0, 0);
        linha->addWidget(c, estica);
        return c;
    };
    DBGridSetor = Grade(coluna(2), "DBGridSetor", new ui::TDataSource(this, &Q_Setor),
                        {{"SEQUENCIAL_SETOR_VENDA", "Setor", 0}, {"NOME_SETOR", "Descrição", 200}});
    DBGridRegiao = Grade(coluna(3), "DBGridRegiao", new ui::TDataSource(this, &Q_Regiao_Venda),
                         {{"SEQUENCIAL_REGIAO_VENDA", "Região", 0}, {"NOME_REGIAO", "Descrição", 260}});
    auto* botoes = new QVBoxLayout;
    BotaoLista(p, "btnAdiciona_tsRegioesVenda", "Adiciona", 110, [this] { AdicionaRegiao(); }, botoes);
    BotaoLista(p, "btnExclui_tsRegioesVenda", "Exclui", 110, [this] { ExcluiRegiao(); }, botoes);
    BotaoLista(p, "btnTodas_tsRegioesVenda", "Adicionar Todas", 110, [this] { AdicionaTodasRegioes(); }, botoes);
    botoes->addStretch(1);
    linha->addLayout(botoes);
}

void TF_Entidade2_Representante::AbreRegioes() {
    ReabreComAgente(Q_Setor);  // its move reads the regions of the first sector
}

void TF_Entidade2_Representante::AdicionaRegiao() {
    PaginasPreferencias->Garante(tsRegioesVenda);  // a list acted on is a list read
    if (!PreparaLista()) return;
    // Bound after PreparaLista, which may just have stored a pending agent, and before Open, which
    // needs the value.
    Q_Regiao_Venda.ParamByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
    // The dialog adds its row to this dataset, so it has to be open; one already open is kept as
    // it is.
    if (!Q_Regiao_Venda.Active()) Q_Regiao_Venda.Open();
    DialogoRegiao().NovoRegistro(Q_Regiao_Venda);
    AbreRegioes();
}

void TF_Entidade2_Representante::ExcluiRegiao() {
    PaginasPreferencias->Garante(tsRegioesVenda);  // a list acted on is a list read
    if (!Q_Regiao_Venda.Active() || Q_Regiao_Venda.IsEmpty()) return;
    if (!PreparaLista()) return;
    if (ui::Messages::MessageBox("Deseja excluir registro?", "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // ExcluiAgora rethrows a failed delete, so the flag below is set just for a row that is really
    // gone.
    ExcluiAgora(Q_Regiao_Venda);
    Excluiu_Regiao_Representante = true;
}

void TF_Entidade2_Representante::AdicionaTodasRegioes() {
    PaginasPreferencias->Garante(tsRegioesVenda);  // a list acted on is a list read
    if (!PreparaLista()) return;
    if (ui::Messages::MessageBox("Confirma a inclusão de todas as regiões de venda?", "Confirmação",
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    fw::EmTransacao([&] {
        db::Query q("Data_Base");
        // The rows go in through the view, while the test for existing links reads the table given
        // as last argument. The two empty strings mean that no extra columns are written.
        q.SQL.Add(BlocoTodas("MERIX_VEN.V_REGIAO_REPRESENTANTE", "SEQUENCIAL_REGIAO_REPRESENTANT",
                             "MERIX_FIN.SQ_REGIAO_REPRESENTANTE", "MERIX_FIN.REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA", "", "",
                             "MERIX_FIN.REGIAO_REPRESENTANTE"));
        q.ParamByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
        q.ExecSQL();
    });
    AbreRegioes();
    Q_Setor.First();
}
