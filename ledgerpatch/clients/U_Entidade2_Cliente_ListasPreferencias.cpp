// The client's preference lists on sub-pages of "Preferências": the label models printed for the
// client and the price tables allowed for it, one of them the default. Unlike the client row,
// each added, changed or deleted row is written at once, in a short transaction of its own.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ListaAba.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// A sub-page's list: the grid with its buttons on the right.
ui::DBGrid* montaLista(QWidget* pagina, const char* nomeGrade, std::initializer_list<ui::TSpeedButton**> botoes,
                       std::initializer_list<std::pair<const char*, const char*>> nomes) {
    auto* l = new QHBoxLayout(pagina);
    auto* grade = ui::component<ui::DBGrid>(pagina, nomeGrade);
    l->addWidget(grade, 1);
    auto* coluna = new QVBoxLayout;
    auto nome = nomes.begin();
    for (ui::TSpeedButton** b : botoes) {
        *b = ui::component<ui::TSpeedButton>(pagina, nome->first);
        (*b)->setCaption(QString::fromUtf8(nome->second));
        coluna->addWidget(*b);
        ++nome;
    }
    coluna->addStretch(1);
    l->addLayout(coluna);
    return grade;
}

// Writes the dataset's pending change at once; a refused write leaves the list as stored.
void gravaJa(db::Query& q) {
    try {
        fw::EmTransacao([&q] { q.ApplyUpdates(); });
    } catch (...) {
        q.CancelUpdates();
        throw;
    }
    q.CommitUpdates();
}

bool tabelasDescentralizadas(db::Query& parametros) {
    return parametros.Active() && !parametros.Eof() &&
           parametros.FieldByName("TABELA_PRECO_DESCENTRALIZADA").AsFloat() == 1;
}

}  // namespace

void TF_Entidade2_Cliente::montaListasPreferencias() {
    // "Modelo Etiqueta"
    DBGrid_Etiqueta = montaLista(TabSheet2, "DBGrid_Etiqueta", {&B_AdicionaEtiqueta, &B_ExcluiEtiqueta},
                                 {{"B_AdicionaEtiqueta", "Adiciona"}, {"B_ExcluiEtiqueta", "Exclui"}});
    Q_Modelo_Etiqueta.Name = "Q_Modelo_Etiqueta";
    Q_Modelo_Etiqueta.SQL.Add(
        "SELECT CE.ID_CLIENTE_ETIQUETA, CE.CODIGO_CLIENTE, CE.ID_LAYOUT_EXP, L.DESCRICAO FROM MERIX_FIN.CLIENTE_ETIQUETA CE "
        "JOIN MERIX_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = CE.ID_LAYOUT_EXP WHERE CE.CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "AND L.ATIVO = 1 ORDER BY CE.ID_CLIENTE_ETIQUETA");
    Q_Modelo_Etiqueta.CachedUpdates = true;
    Q_Modelo_Etiqueta.RequestLive = true;
    Q_Modelo_Etiqueta.UpdateObject = &Upd_Modelo_Etiqueta;
    Upd_Modelo_Etiqueta.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP) VALUES "
        "(:ID_CLIENTE_ETIQUETA, :CODIGO_CLIENTE, :ID_LAYOUT_EXP)");
    Upd_Modelo_Etiqueta.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_ETIQUETA SET CODIGO_CLIENTE = :CODIGO_CLIENTE, ID_LAYOUT_EXP = :ID_LAYOUT_EXP "
        "WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA");
    Upd_Modelo_Etiqueta.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_ETIQUETA WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA");
    Q_Modelo_Etiqueta.OnNewRecord = [this](db::Dataset&) {
        Q_Modelo_Etiqueta.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        Q_Modelo_Etiqueta.FieldByName("ID_CLIENTE_ETIQUETA")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CLIENTE_ETIQUETA"));
    };
    Q_Modelo_Etiqueta.BeforePost = [this](db::Dataset&) {
        Q_Modelo_Etiqueta.FieldByName("DESCRICAO")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_ven.Layout_exp", "descricao", "id_layout_exp", "",
                                           Q_Modelo_Etiqueta.FieldByName("ID_LAYOUT_EXP").AsVariant()));
    };
    DS_Modelo_Etiqueta = new ui::TDataSource("DS_Modelo_Etiqueta", this);
    DS_Modelo_Etiqueta->setDataSet(&Q_Modelo_Etiqueta);
    DBGrid_Etiqueta->ReadOnly = true;
    DBGrid_Etiqueta->addColumn("ID_LAYOUT_EXP", QStringLiteral("Modelo"), 70);
    DBGrid_Etiqueta->addColumn("DESCRICAO", QStringLiteral("Etiqueta"), 320);
    DBGrid_Etiqueta->setDataSource(DS_Modelo_Etiqueta);
    fw::LigaListaAba({.grade = DBGrid_Etiqueta});
    B_AdicionaEtiqueta->OnClick = [this] { B_AdicionaEtiquetaClick(); };
    B_ExcluiEtiqueta->OnClick = [this] {
        if (!B_ExcluiEtiqueta->isEnabled() || Q_Modelo_Etiqueta.IsEmpty()) return;
        if (ui::Messages::MessageBox("Deseja excluir registro?", ui::Application::instance().Title,
                                     ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return;
        Q_Modelo_Etiqueta.Delete();
        gravaJa(Q_Modelo_Etiqueta);
    };

    // "Tabela Preço"
    cxGridTabelaPreco = montaLista(TabSheet4, "cxGridTabelaPreco", {&btnAdicionaTabelaPreco, &btnExcluiTabelaPreco},
                                   {{"btnAdicionaTabelaPreco", "Adiciona"}, {"btnExcluiTabelaPreco", "Exclui"}});
    Q_TabelaPreco.Name = "Q_TabelaPreco";
    Q_TabelaPreco.SQL.Add(
        "SELECT CLT.*, T.NUMERO_TABELA, T.DESCRICAO FROM MERIX_FIN.CLIENTE_TABELA_PRECO CLT JOIN MERIX_VEN.TABELA_PRECO T "
        "ON T.SEQUENCIAL_TABELA_PRECO = CLT.SEQUENCIAL_TABELA_PRECO WHERE CLT.CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "ORDER BY T.NUMERO_TABELA");
    Q_TabelaPreco.CachedUpdates = true;
    Q_TabelaPreco.RequestLive = true;
    Q_TabelaPreco.UpdateObject = &updTabelaPreco;
    updTabelaPreco.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
        "PADRAO) VALUES (:ID_CLIENTE_TABELA_PRECO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :PADRAO)");
    updTabelaPreco.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_TABELA_PRECO SET CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = "
        ":SEQUENCIAL_TABELA_PRECO, PADRAO = :PADRAO WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO");
    updTabelaPreco.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_TABELA_PRECO WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO");
    Q_TabelaPreco.OnNewRecord = [this](db::Dataset&) {
        Q_TabelaPreco.FieldByName("ID_CLIENTE_TABELA_PRECO")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CLIENTE_TABELA_PRECO"));
        Q_TabelaPreco.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    };
    Q_TabelaPreco.BeforePost = [this](db::Dataset&) { Q_TabelaPrecoBeforePost(); };
    Q_TabelaPreco.AfterPost = [this](db::Dataset&) { gravaJa(Q_TabelaPreco); };
    DS_TabelaPreco = new ui::TDataSource("DS_TabelaPreco", this);
    DS_TabelaPreco->setDataSet(&Q_TabelaPreco);
    cxGridTabelaPreco->addColumn("NUMERO_TABELA", QStringLiteral("Número"), 70).ReadOnly = true;
    cxGridTabelaPreco->addColumn("DESCRICAO", QStringLiteral("Descrição"), 300).ReadOnly = true;
    ui::TColumn& padrao = cxGridTabelaPreco->addColumn("PADRAO", QStringLiteral("Padrão"), 60);
    padrao.CheckBox = true;
    cxGridTabelaPreco->columnsChanged();
    cxGridTabelaPreco->ReadOnly = false;
    cxGridTabelaPreco->setDataSource(DS_TabelaPreco);
    // A mark posts the row at once through the default check; a refused one is not kept.
    cxGridTabelaPreco->OnCheckClick = [this](int, const ui::TColumn&, bool marcado) {
        if (Q_TabelaPreco.IsEmpty()) return;
        Q_TabelaPreco.Edit();
        Q_TabelaPreco.FieldByName("PADRAO").AsInteger(marcado ? 1 : 0);
        try {
            Q_TabelaPreco.Post();
        } catch (...) {
            if (Q_TabelaPreco.State() == db::dsEdit) Q_TabelaPreco.Cancel();
            throw;
        }
    };
    btnAdicionaTabelaPreco->OnClick = [this] { btnAdicionaTabelaPrecoClick(); };
    btnExcluiTabelaPreco->OnClick = [this] { btnExcluiTabelaPrecoClick(); };
}

void TF_Entidade2_Cliente::AtualizaListasPreferencias() {
    ReabreLista(Q_Modelo_Etiqueta);
    ReabreLista(Q_TabelaPreco);
}

void TF_Entidade2_Cliente::B_AdicionaEtiquetaClick() {
    if (!B_AdicionaEtiqueta->isEnabled()) return;
    // A model carries the client code: a new client is stored first (through the client's own
    // save) and goes on being edited.
    if (qryCliente.State() == db::dsInsert &&
        !fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true))
        return;
    if (DBGrid_Etiqueta->isVisible()) DBGrid_Etiqueta->setFocus(Qt::OtherFocusReason);
    const db::Value escolha = entidade::PesquisaGlobal(
        "SELECT /*PRG#4358*/ distinct la.Id_layout_exp \"Código\", la.descricao \"Descrição\" From merix_ven.layout_exp la "
        "WHERE la.descricao LIKE :wordsearch And la.destino = 'ET' And la.ativo = 1 And NOT EXISTS(select "
        "la.id_layout_exp from merix_fin.cliente_etiqueta ce2 Where ce2.id_layout_exp = la.id_layout_exp And "
        "ce2.codigo_cliente =:CODIGO_CLIENTE)",
        1, true, {{"CODIGO_CLIENTE", qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant()}});
    if (escolha.isNull()) return;
    Q_Modelo_Etiqueta.Append();
    Q_Modelo_Etiqueta.FieldByName("ID_LAYOUT_EXP").AsVariant(escolha);
    Q_Modelo_Etiqueta.Post();
    gravaJa(Q_Modelo_Etiqueta);
}

void TF_Entidade2_Cliente::Q_TabelaPrecoBeforePost() {
    if (Q_TabelaPreco.FieldByName("PADRAO").AsFloat() != 1) return;
    db::Query q("Data_Base");
    q.SQL.Add(" SELECT 1        FROM MERIX_FIN.CLIENTE_TABELA_PRECO    WHERE PADRAO = 1                             "
              "AND CODIGO_CLIENTE  = :CODIGO_CLIENTE    AND ID_CLIENTE_TABELA_PRECO <> :ID_CLIENTE_TABELA_PRECO");
    q.ParamByName("CODIGO_CLIENTE").AsVariant(Q_TabelaPreco.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("ID_CLIENTE_TABELA_PRECO").AsVariant(Q_TabelaPreco.FieldByName("ID_CLIENTE_TABELA_PRECO").AsVariant());
    q.Open();
    if (q.Eof()) return;
    ui::Messages::MessageBox("Atenção! Marque somente uma tabela de preço como padrão!", ui::Application::instance().Title,
                             ui::MB_OK | ui::MB_ICONWARNING);
    ui::Abort();
}

void TF_Entidade2_Cliente::btnAdicionaTabelaPrecoClick() {
    if (!btnAdicionaTabelaPreco->isEnabled()) return;
    if (qryCliente.State() == db::dsInsert &&
        !fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true))
        return;
    const bool descentralizadas = tabelasDescentralizadas(Q_ParametrosVenda);
    // The client and the company are bound, not written into the statement.
    std::string sql =
        " SELECT /*PRG#4358*/ Numero_Tabela \"Código\" ,Descricao \"Descrição\" ,          Sequencial_Tabela_Preco "
        "\"Sequencial Tabela\"    FROM MERIX_VEN.Tabela_Preco t    WHERE Cancelado <> 1    AND not exists (select 1     "
        "                    from merix_fin.cliente_tabela_preco tp                          where "
        "tp.sequencial_tabela_preco = t.sequencial_tabela_preco                          and tp.codigo_cliente = "
        ":CODIGO_CLIENTE )  ";
    if (descentralizadas) sql += "    AND Codigo_empresa = :CODIGO_EMPRESA";
    const db::Value cliente = qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant();
    const db::Value empresa(U_MERIX::EmpresaAtual());
    std::vector<std::pair<std::string, db::Value>> binds = {{"CODIGO_CLIENTE", cliente}};
    if (descentralizadas) binds.push_back({"CODIGO_EMPRESA", empresa});
    const db::Value numero = entidade::PesquisaGlobal5(sql, 1, 2, 1, "", binds);
    if (numero.isNull()) return;
    const bool primeira = [this] {
        db::Query q("Data_Base");
        q.SQL.Add("SELECT 1 FROM MERIX_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
        q.ParamByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.Open();
        return q.Eof();
    }();
    Q_TabelaPreco.Append();
    Q_TabelaPreco.FieldByName("PADRAO").AsInteger(primeira ? 1 : 0);
    Q_TabelaPreco.FieldByName("NUMERO_TABELA").AsVariant(numero);
    Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA",
                                       descentralizadas ? "CODIGO_EMPRESA = " + std::to_string(U_MERIX::EmpresaAtual())
                                                        : std::string(),
                                       numero));
    try {
        Q_TabelaPreco.Post();
    } catch (...) {
        if (Q_TabelaPreco.State() == db::dsInsert) Q_TabelaPreco.Cancel();
        ReabreLista(Q_TabelaPreco);
        throw;
    }
    ReabreLista(Q_TabelaPreco);
}

void TF_Entidade2_Cliente::btnExcluiTabelaPrecoClick() {
    if (!btnExcluiTabelaPreco->isEnabled()) return;
    if (!Q_TabelaPreco.Active() || Q_TabelaPreco.IsEmpty()) {
        ui::Messages::MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (ui::Messages::MessageBox("Deseja excluir registro?", ui::Application::instance().Title,
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        Q_TabelaPreco.Delete();
        try {
            gravaJa(Q_TabelaPreco);
        } catch (...) {
            ReabreLista(Q_TabelaPreco);
            throw;
        }
    }
    ReabreLista(Q_TabelaPreco);
}
