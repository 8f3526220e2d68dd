// The sales-agent window's lists walked as a clerk walks them: the window opened from the entity's
// detail with "Agente" and "Detalhe", the list's buttons clicked, searches answered by the
// keyboard, questions answered, and what the window wrote read by another workstation.
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <string>

#include "framework/C_PesquisaGlobal.h"
#include "framework/tests/Caminhada.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

namespace {

using R = TF_Entidade2_Representante;

class CaminhadaRepresentante : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        entidade::RegistraJanelasTipos();
    }

    // The agent window of `entidade` opened as the clerk opens it; `passos` run in it and must
    // close it. False when the window never came.
    bool abre(double entidade, const std::function<void(R&)>& passos) {
        Detalhe x(entidade, false);
        if (!x.d->rbRepresentante->isEnabled()) return false;
        walk::marca(x.d->rbRepresentante);
        bool veio = false;
        walk::Modal janela([&](QWidget* j) {
            auto* r = qobject_cast<R*>(j);
            if (!r) return;
            veio = true;
            passos(*r);
            if (r->isVisible()) r->setModalResult(ui::mrCancel);  // a walk that failed to close it
        });
        walk::clica(x.d->bbEditTipoEntidade);
        return veio && janela.viu();
    }
};

// The search window up now: the column chosen, the text typed, Enter to search; one row found is
// taken, with more the first is taken with Enter.
void escolheNaBusca(QWidget* janela, const QString& coluna, const QString& texto) {
    auto* busca = qobject_cast<TF_PesquisaGlobalBusca*>(janela);
    ASSERT_NE(busca, nullptr);
    ASSERT_TRUE(walk::escolhe(busca->ComboBox1, coluna));
    walk::digita(busca->Word_Search, texto);
    walk::enter();
    if (busca->isVisible()) walk::enter();
    EXPECT_FALSE(busca->isVisible());
}

// Ticks the list row `linha` as a keyboard clerk does: a click on its code, Left to the tick
// column, Space.
void tica(ui::DBGrid* grade, int linha) {
    const QModelIndex codigo = grade->model()->index(linha, 1);
    walk::ativa(grade);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, grade->visualRect(codigo).center());
    QApplication::processEvents();
    walk::tecla(Qt::Key_Left, Qt::NoModifier, grade);
    walk::tecla(Qt::Key_Space, Qt::NoModifier, grade);
}

// A search button (`botao`) answered in its search by `coluna` and `texto`.
void adicionaPelaBusca(QWidget* botao, const char* coluna, const char* texto) {
    walk::Modal busca([&](QWidget* b) { escolheNaBusca(b, QString::fromUtf8(coluna), QString::fromUtf8(texto)); });
    walk::clica(botao);
    EXPECT_TRUE(busca.viu());
}

// A numbering batch begun with "Adiciona" and typed up to its limit, the focus left there.
void digitaLote(R& r, const char* lote, const char* limite) {
    walk::clica(r.btnAdicionaNumeracao);
    ASSERT_EQ(walk::foco(), r.dbeLote);
    walk::digita(r.dbeLote, QString::fromLatin1(lote));
    walk::tab();
    walk::digita(walk::foco(), QString::fromLatin1(limite));
}

// The text of the last message box shown.
std::string ultima() {
    const auto& log = ui::Messages::log();
    return log.empty() ? std::string() : log.back().text;
}

struct Caminhada {
    const char* id;
    const char* prepara;  // run on the fixture's connection first (nullptr: nothing)
    const char* prepara2;
    std::function<void(R&)> passos;
    const char* leitura;  // read by the other workstation afterwards
    const char* esperado;
};

const Caminhada kCaminhadas[] = {
    {"GroupingClickedFromRetailToWholesale", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         auto botoes = r.rgTipoAgente->findChildren<QRadioButton*>();
         ASSERT_EQ(botoes.size(), 2);
         walk::clica(botoes[0]);
         ui::Messages::answer(ui::IDNO);  // the agent itself was not changed
         walk::clica(r.B_Sair);
     },
     "SELECT COUNT(*) || '/' || MAX(TIPO_AGRUPAMENTO) FROM MERIX_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = 20",
     "1/0"},
    {"PriceTableAddedThroughItsSearch", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         ASSERT_TRUE(walk::abreAba(r.PageControl2, "Tabelas de Preço"));
         adicionaPelaBusca(r.findChild<QWidget*>(QStringLiteral("btnAdiciona_tsTabelasPreco")), "DESCRIÇÃO", "MIX");
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT COUNT(*) FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"
     " AND SEQUENCIAL_TABELA_PRECO = 4",
     "1"},
    {"TickedClientExcluded", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Clientes"));
         ASSERT_EQ(r.Q_Cliente_Representante.FieldByName("CODIGO_CLIENTE").AsString(), "602");
         tica(r.DBGrid3, 0);
         ui::Messages::answer(ui::IDYES);  // "Todos os clientes selecionados serão excluídos. Confirma?"
         walk::clica(r.btnExcluiCliente);
         EXPECT_EQ(r.Q_Cliente_Representante.RecordCount(), 1);  // 603 is left in the active list
         walk::clica(r.B_Sair);
     },
     "SELECT CODIGO_CLIENTE || '/' || USUARIO_EXCLUSAO FROM MERIX_FIN.CLIENTE_REPRESENTANTE"
     " WHERE CODIGO_REPRESENTANTE = 20 AND DATA_EXCLUSAO IS NOT NULL AND CODIGO_CLIENTE <> 601",
     "602/ANA"},
    {"ExcludedClientTickedAndActiveAgain", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Clientes"));
         walk::clica(r.rbExcluido);
         ASSERT_EQ(r.Q_Cliente_Representante.FieldByName("CODIGO_CLIENTE").AsString(), "601");
         tica(r.DBGrid3, 0);
         ui::Messages::answer(ui::IDYES);
         walk::clica(r.btnAtivaCliente);
         EXPECT_TRUE(r.Q_Cliente_Representante.IsEmpty());
         EXPECT_FALSE(r.btnAtivaCliente->isEnabled());
         walk::clica(r.B_Sair);
     },
     "SELECT NVL(TO_CHAR(DATA_EXCLUSAO), 'ativo') || '/' || NVL(USUARIO_EXCLUSAO, '-')"
     " FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20 AND CODIGO_CLIENTE = 601",
     "ativo/-"},
    // 606 lies in the region too, but its last block entry is a block.
    {"FreeClientsOfARegionAdded",
     "UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 3 WHERE CODIGO_CLIENTE IN (604, 605, 606)",
     "INSERT INTO MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO, MOTIVO, USUARIO)"
     " VALUES (9001, 606, SYSDATE, 'B', 'TITULOS EM ATRASO', 'ANA')",
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Clientes"));
         walk::Modal dialogo([](QWidget* j) {
             auto* d = qobject_cast<TF_Entidade2_Representante_Adiciona_Cliente*>(j);
             ASSERT_NE(d, nullptr);
             walk::clica(d->rbRegiao);
             walk::preenche(d->NumEdit1, "3");
             EXPECT_EQ(d->Label1->text().toStdString(), "SERRA GAUCHA");
             walk::clica(d->B_OK);
         });
         walk::clica(r.btnAdicionaCliente);
         EXPECT_TRUE(dialogo.viu());
         EXPECT_EQ(r.Q_Cliente_Representante.RecordCount(), 4);
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT COUNT(*) || '/' || MIN(CODIGO_CLIENTE) || '/' || MAX(CODIGO_CLIENTE) FROM MERIX_FIN.CLIENTE_REPRESENTANTE"
     " WHERE CODIGO_REPRESENTANTE = 20 AND CODIGO_CLIENTE IN (604, 605, 606) AND DATA_EXCLUSAO IS NULL",
     "2/604/605"},
    {"CommissionTypeChosenInItsSearchAndSaved", nullptr, nullptr,
     [](R& r) {
         adicionaPelaBusca(r.SpeedButton3, "Descrição", "MARGEM");
         EXPECT_EQ(r.qryRepresentante.FieldByName("DESCRICAO_TIPO_COMISSAO").AsString(), "VARIAVEL POR MARGEM");
         walk::clica(r.B_Grava);
     },
     "SELECT ID_TIPO_COMISSAO || '/' || USUARIO_ALTERA_TIPO_COMISSAO || '/' ||"
     " NVL2(DATA_ALTERACAO_TIPO_COMISSAO, 'carimbado', '-') FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20",
     "2/ANA/carimbado"},
    // The toolbar's buttons take no focus: what is typed in the edit the clerk is in is saved,
    // and the commission type typed there is checked and stamped as on leaving it.
    {"GravaWhileStillInTheEditKeepsWhatIsTyped", nullptr, nullptr,
     [](R& r) {
         walk::digita(r.DBEdit1, "2");
         walk::clica(r.B_Grava);
     },
     "SELECT ID_TIPO_COMISSAO || '/' || USUARIO_ALTERA_TIPO_COMISSAO FROM MERIX_FIN.REPRESENTANTE"
     " WHERE CODIGO_REPRESENTANTE = 20",
     "2/ANA"},
    {"GravaWhileStillInTheSurchargeKeepsWhatIsTyped", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         walk::digita(r.DBEdit6, "15");
         walk::clica(r.B_Grava);
     },
     "SELECT PERCENTUAL_LIMITE_PEDIDO FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20", "15"},
    {"ChangeKeptByYesToTheClosingQuestion", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         walk::preenche(r.dbeSenhaPocket, "9876");
         ui::Messages::answer(ui::IDYES);  // "Deseja gravar os dados?"
         walk::clica(r.B_Sair);
     },
     "SELECT SENHA_POCKET FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20", "9876"},
    {"ChangeDroppedByNoToTheClosingQuestion", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         walk::preenche(r.dbeSenhaPocket, "9876");
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT SENHA_POCKET FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20", "4821"},
    {"ManagersTeamTypeMustBeOfTheStandardMethod", nullptr, nullptr,
     [](R& r) {
         walk::clica(r.dbrgTipoAgente->button(0));  // "Gerente"
         ASSERT_TRUE(r.gbComissaoEquipe->isVisible());
         walk::clica(r.adrRecebe_comissao_equipe);
         ASSERT_TRUE(r.DBEdit7->isEnabled());
         walk::preenche(r.DBEdit7, "9");  // REPASSE
         walk::clica(r.B_Grava);
         ASSERT_TRUE(r.isVisible());
         EXPECT_NE(ultima().find("Método Apuração Padrão"), std::string::npos);
         walk::preenche(r.DBEdit7, "2");
         walk::clica(r.B_Grava);
     },
     "SELECT TIPO_AGENTE || '/' || RECEBE_COMISSAO_EQUIPE || '/' || ID_TIPO_COMISSAO_EQUIPE"
     " FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20",
     "G/1/2"},
    {"ManagerWithTeamCommissionKeepsItsType",
     "UPDATE MERIX_FIN.REPRESENTANTE SET TIPO_AGENTE = 'G', RECEBE_COMISSAO_EQUIPE = 1, ID_TIPO_COMISSAO_EQUIPE = 2"
     " WHERE CODIGO_REPRESENTANTE = 20",
     nullptr,
     [](R& r) {
         walk::clica(r.dbrgTipoAgente->button(2));  // "Vendedor"
         EXPECT_NE(ultima().find("Não é Permitido alterar o Tipo do Agente"), std::string::npos);
         EXPECT_EQ(r.dbrgTipoAgente->Value(), "G");
         walk::clica(r.B_Grava);
     },
     "SELECT TIPO_AGENTE FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20", "G"},
    {"OrderNumberingBatchWrittenWhenTheGridIsLeft", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         ASSERT_TRUE(r.btnAdicionaNumeracao->isEnabled());
         digitaLote(r, "7", "1500");
         walk::tab();
         walk::digita(walk::foco(), "70");
         walk::clica(r.dbeSenhaPocket);  // out of the grid
         EXPECT_FALSE(r.btnAdicionaNumeracao->isEnabled());
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT SEQUENCIAL_GRUPO || '/' || VALOR_LIMITE || '/' || ULTIMO_PEDIDO FROM MERIX_VEN.PEDIDO_CONTROLE_NUMERO"
     " WHERE CODIGO_REPRESENTANTE = 20 AND SEQUENCIAL_GRUPO = 7",
     "7/1500/70"},
    // A batch still being typed when the clerk presses "Grava" is written with the agent.
    {"OrderNumberingBatchTypedWhenGravaIsPressed", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         walk::preenche(r.dbeSenhaPocket, "9876");
         digitaLote(r, "8", "2500");
         walk::clica(r.B_Grava);
     },
     "SELECT R.SENHA_POCKET || '/' || N.SEQUENCIAL_GRUPO || '/' || N.VALOR_LIMITE FROM MERIX_FIN.REPRESENTANTE R,"
     " MERIX_VEN.PEDIDO_CONTROLE_NUMERO N WHERE R.CODIGO_REPRESENTANTE = 20 AND N.CODIGO_REPRESENTANTE = 20"
     " AND N.SEQUENCIAL_GRUPO = 8",
     "9876/8/2500"},
    // ... and one typed when the clerk leaves with "Sair", as leaving the grid writes it.
    {"OrderNumberingBatchTypedWhenSairIsPressed", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         digitaLote(r, "8", "2500");
         ui::Messages::answer(ui::IDNO);  // the agent itself was not changed
         walk::clica(r.B_Sair);
     },
     "SELECT SEQUENCIAL_GRUPO || '/' || VALOR_LIMITE FROM MERIX_VEN.PEDIDO_CONTROLE_NUMERO"
     " WHERE CODIGO_REPRESENTANTE = 20 AND SEQUENCIAL_GRUPO = 8",
     "8/2500"},
    // The company's criteria at 90 %: the new row brings them to 100 and the window closes.
    {"PaymentCriterionAddedInItsDialog",
     "UPDATE MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO SET PERCENTUAL_PAGAMENTO = 30 WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = 2",
     nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl3, "Critério para Pagamento Comissão"));
         walk::Modal dialogo([](QWidget* d) {
             for (auto [campo, texto] : {std::pair{"DBEdit4", "1"}, std::pair{"DBEdit1", "CF"}, std::pair{"DBEdit2", "1005"},
                                         std::pair{"DBEdit3", "10"}})
                 walk::preenche(d->findChild<QWidget*>(QString::fromLatin1(campo)), QString::fromLatin1(texto));
             walk::clica(d->findChild<QWidget*>(QStringLiteral("B_Grava")));
             if (d->isVisible()) walk::clica(d->findChild<QWidget*>(QStringLiteral("B_Sair")));
         });
         walk::clica(r.btnAdicionaCriterio);
         EXPECT_TRUE(dialogo.viu());
         EXPECT_EQ(r.Q_PagamentoComissao.FieldByName("PERCENTUAL_TOTAL").AsFloat(), 100);
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT COUNT(*) || '/' || SUM(PERCENTUAL_PAGAMENTO) FROM MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO WHERE CODIGO_REPRESENTANTE = 20",
     "3/100"},
    {"CategoryAddedAsDefaultInItsDialog", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         auto* grade = r.findChild<ui::DBGrid*>(QStringLiteral("DBGrid6"));
         ASSERT_NE(grade, nullptr);
         walk::Modal dialogo([](QWidget* d) {
             walk::preenche(d->findChild<QWidget*>(QStringLiteral("dbSequencialCateg")), "9");
             walk::clica(d->findChild<QWidget*>(QStringLiteral("ckDefault")));
             walk::clica(d->findChild<QWidget*>(QStringLiteral("B_Grava")));
             if (d->isVisible()) walk::clica(d->findChild<QWidget*>(QStringLiteral("B_Sair")));
         });
         walk::clica(r.findChild<QWidget*>(QStringLiteral("btnAdiciona_tsCategoriaPedido")));
         EXPECT_TRUE(dialogo.viu());
         EXPECT_EQ(grade->model()->rowCount(), 3);
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT \"PADRAO\" FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"
     " AND SEQUENCIAL_CATEGORIA_PEDIDO = 9",
     "1"},
    // The team is a farming company's page.
    {"TeamMemberAddedThroughItsSearch", "UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1",
     nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Equipe Vendas"));
         auto* grade = r.findChild<ui::DBGrid*>(QStringLiteral("DBGrid8"));
         ASSERT_NE(grade, nullptr);
         adicionaPelaBusca(r.findChild<QWidget*>(QStringLiteral("btnAdiciona_TabSheet3")), "Código", "30");
         EXPECT_EQ(grade->model()->rowCount(), 2);
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT COUNT(*) FROM MERIX_FIN.AGENTE_VENDEDOR WHERE CODIGO_REPRESENTANTE = 20 AND CODIGO_VENDEDOR = 30", "1"},
    // The quotas are the page of a company of another business line; Insert on the list adds, and
    // Ctrl+Delete removes the quota linked before.
    {"QuotaAddedAndRemovedByTheListsKeys", "UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1",
     "INSERT INTO MERIX_VEN.COTA_VENDA_REPRESENTANTE (ID_COTA_VENDA_REPRESENTANTE, ID_COTA_VENDA, CODIGO_REPRESENTANTE)"
     " VALUES (9001, 1, 20)",
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         ASSERT_TRUE(walk::abreAba(r.PageControl2, "Cotas"));
         auto* grade = r.findChild<ui::DBGrid*>(QStringLiteral("DBGrid_tsCotas"));
         ASSERT_NE(grade, nullptr);
         ASSERT_EQ(grade->model()->rowCount(), 1);
         walk::clica(grade->viewport());
         ui::Messages::answer(ui::IDYES);  // "Deseja excluir registro?"
         walk::tecla(Qt::Key_Delete, Qt::ControlModifier, grade);
         EXPECT_EQ(grade->model()->rowCount(), 0);
         walk::Modal busca([](QWidget* b) { escolheNaBusca(b, QStringLiteral("Descrição"), QStringLiteral("ANUAL")); });
         walk::tecla(Qt::Key_Insert, Qt::NoModifier, grade);
         EXPECT_TRUE(busca.viu());
         EXPECT_EQ(grade->model()->rowCount(), 1);
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT COUNT(*) || '/' || MAX(ID_COTA_VENDA) FROM MERIX_VEN.COTA_VENDA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20",
     "1/2"},
};

// Entity 1003 has no agent row: the first list action stores the agent with the entity's code.
const Caminhada kNovos[] = {
    // "Atacado" shows without a row; the clerk's click on the other one is the first that writes.
    {"GroupingClickStoresTheAgentFirst", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         auto botoes = r.rgTipoAgente->findChildren<QRadioButton*>();
         ASSERT_EQ(botoes.size(), 2);
         walk::clica(botoes[1]);
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT R.CODIGO_REPRESENTANTE || '/' || R.TIPO_AGENTE || '/' || A.TIPO_AGRUPAMENTO"
     " FROM MERIX_FIN.REPRESENTANTE R, MERIX_VEN.AGRUPAMENTO_AGENTE A"
     " WHERE R.ID_ENTIDADE = 1003 AND A.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE",
     "1003/R/1"},
    {"PriceTableFromItsSearchStoresTheAgentFirst", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
         ASSERT_TRUE(walk::abreAba(r.PageControl2, "Tabelas de Preço"));
         adicionaPelaBusca(r.findChild<QWidget*>(QStringLiteral("btnAdiciona_tsTabelasPreco")), "DESCRIÇÃO", "MIX");
         EXPECT_EQ(r.Q_Tabela_Preco.RecordCount(), 1);
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT R.CODIGO_REPRESENTANTE || '/' || T.SEQUENCIAL_TABELA_PRECO"
     " FROM MERIX_FIN.REPRESENTANTE R, MERIX_VEN.TABELA_PRECO_REPRESENTANTE T"
     " WHERE R.ID_ENTIDADE = 1003 AND T.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE",
     "1003/4"},
    {"SubstituteForANewAgent", nullptr, nullptr,
     [](R& r) {
         ASSERT_TRUE(walk::abreAba(r.PageControl1, "Suplente"));
         walk::Modal dialogo([](QWidget* d) {
             walk::preenche(d->findChild<QWidget*>(QStringLiteral("DBEdit1")), "31");
             walk::preenche(d->findChild<QWidget*>(QStringLiteral("DataInicial")), "01082026");
             walk::preenche(d->findChild<QWidget*>(QStringLiteral("DataFinal")), "31082026");
             walk::clica(d->findChild<QWidget*>(QStringLiteral("B_Grava")));
             if (d->isVisible()) walk::clica(d->findChild<QWidget*>(QStringLiteral("B_Sair")));
         });
         walk::clica(r.findChild<QWidget*>(QStringLiteral("SpeedButton12")));
         EXPECT_TRUE(dialogo.viu());
         EXPECT_EQ(r.Q_Suplente.FieldByName("RAZAO_SOCIAL").AsString(), "MARCOS SUPLENTE REPRESENTACOES");
         ui::Messages::answer(ui::IDNO);
         walk::clica(r.B_Sair);
     },
     "SELECT S.CODIGO_REPRESENTANTE || '/' || S.CODIGO_SUPLENTE || '/' || TO_CHAR(S.DATA_FINAL, 'DD/MM/YYYY')"
     " FROM MERIX_FIN.SUPLENTE S, MERIX_FIN.REPRESENTANTE R"
     " WHERE R.ID_ENTIDADE = 1003 AND S.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE",
     "1003/31/31/08/2026"},
    // Looking through the tabs changes nothing: no agent is stored.
    {"TabsLookedAtAndLeftStoreNothing", nullptr, nullptr,
     [](R& r) {
         for (const char* aba : {"Clientes", "Preferências", "Suplente", "Comissões"}) ASSERT_TRUE(walk::abreAba(r.PageControl1, aba));
         walk::clica(r.B_Sair);
         EXPECT_TRUE(ui::Messages::log().empty());
     },
     "SELECT COUNT(*) FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 1003", "0"},
};

// Runs one walk in the agent window of `entidade` and reads what it wrote from another workstation.
class CaminhadaParam : public CaminhadaRepresentante, public ::testing::WithParamInterface<Caminhada> {
protected:
    void caminha(double entidade) {
        const Caminhada& k = GetParam();
        for (const char* sql : {k.prepara, k.prepara2})
            if (sql) conn->exec(sql);
        ui::Messages::clearLog();
        bool fechou = false;
        ASSERT_TRUE(abre(entidade, [&](R& r) {
            k.passos(r);
            fechou = !r.isVisible();
        }));
        std::string mensagens;
        for (const auto& m : ui::Messages::log()) mensagens += m.text + " | ";
        EXPECT_TRUE(fechou) << mensagens;
        const db::Value lido = walk::le(walk::outraEstacao(path()), k.leitura);
        EXPECT_EQ(lido.isNull() ? std::string("<null>") : lido.asString(), k.esperado) << mensagens;
    }
};
class CaminhadaLista : public CaminhadaParam {};
class CaminhadaNovo : public CaminhadaParam {};

std::string nomeDoCaso(const ::testing::TestParamInfo<Caminhada>& i) { return i.param.id; }

}  // namespace

// Agent 20 (entity 1009): each list action written as the clerk left it, seen at once by another
// workstation.
TEST_P(CaminhadaLista, IsWrittenAsTheClerkLeftItAndSeenByAnotherWorkstation) { caminha(1009); }
INSTANTIATE_TEST_SUITE_P(Agente20, CaminhadaLista, ::testing::ValuesIn(kCaminhadas), nomeDoCaso);

// A new agent (entity 1003): the first list action stores it, and only it.
TEST_P(CaminhadaNovo, IsWrittenAsTheClerkLeftItAndSeenByAnotherWorkstation) { caminha(1003); }
INSTANTIATE_TEST_SUITE_P(Entidade1003, CaminhadaNovo, ::testing::ValuesIn(kNovos), nomeDoCaso);

// Another workstation links the row the clerk is choosing while the search is open: the clerk's
// choice keeps the one link there is, with no error and no second row.
TEST_F(CaminhadaRepresentante, ARowLinkedMeanwhileByAnotherWorkstationIsLinkedOnce) {
    struct Caso {
        const char* nome;
        const char* ramo;  // the company's business line that shows the page
        const char* aba;
        const char* pagina;  // of the preferences' lists; nullptr: the tab's own list
        const char* botao;
        const char* coluna;
        const char* texto;
        const char* outra;   // the other workstation's link
        const char* conta;   // the links of the chosen row
    };
    const Caso casos[] = {
        {"price table", "FRIG", "Preferências", "Tabelas de Preço", "btnAdiciona_tsTabelasPreco", "DESCRIÇÃO", "MIX",
         "INSERT INTO MERIX_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, CODIGO_REPRESENTANTE,"
         " SEQUENCIAL_TABELA_PRECO) VALUES (9001, 20, 4)",
         "SELECT COUNT(*) FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20 AND SEQUENCIAL_TABELA_PRECO = 4"},
        {"payment condition", "FRIG", "Preferências", "Condições de Pagamento", "btnAdiciona_tsCondicoesPagamento", "Descrição",
         "28/42",
         "INSERT INTO MERIX_VEN.CONDICAO_PAGAMENTO_REPRES (ID_CONDICAO_PAGAMENTO_REPRES, SEQUENCIAL_CONDICAO_PAGAMENTO,"
         " CODIGO_REPRESENTANTE) VALUES (9001, 38001, 20)",
         "SELECT COUNT(*) FROM MERIX_VEN.CONDICAO_PAGAMENTO_REPRES WHERE CODIGO_REPRESENTANTE = 20"
         " AND SEQUENCIAL_CONDICAO_PAGAMENTO = 38001"},
        {"quota", "OUTR", "Preferências", "Cotas", "btnAdiciona_tsCotas", "Descrição", "ANUAL",
         "INSERT INTO MERIX_VEN.COTA_VENDA_REPRESENTANTE (ID_COTA_VENDA_REPRESENTANTE, ID_COTA_VENDA, CODIGO_REPRESENTANTE)"
         " VALUES (9001, 2, 20)",
         "SELECT COUNT(*) FROM MERIX_VEN.COTA_VENDA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20 AND ID_COTA_VENDA = 2"},
        {"team member", "AGRI", "Equipe Vendas", nullptr, "btnAdiciona_TabSheet3", "Código", "30",
         "INSERT INTO MERIX_FIN.AGENTE_VENDEDOR (ID_AGENTE_VENDEDOR, CODIGO_REPRESENTANTE, CODIGO_VENDEDOR) VALUES (9001, 20, 30)",
         "SELECT COUNT(*) FROM MERIX_FIN.AGENTE_VENDEDOR WHERE CODIGO_REPRESENTANTE = 20 AND CODIGO_VENDEDOR = 30"},
    };
    auto outra = walk::outraEstacao(path());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conn->exec(std::string("UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "' WHERE CODIGO_EMPRESA = 1");
        ui::Messages::clearLog();
        ASSERT_TRUE(abre(1009, [&](R& r) {
            ASSERT_TRUE(walk::abreAba(r.PageControl1, QString::fromUtf8(c.aba)));
            if (c.pagina) {
                ASSERT_TRUE(walk::abreAba(r.PageControl2, QString::fromUtf8(c.pagina)));
            }
            walk::Modal busca([&](QWidget* b) {
                outra->exec(c.outra);
                escolheNaBusca(b, QString::fromUtf8(c.coluna), QString::fromUtf8(c.texto));
            });
            walk::clica(r.findChild<QWidget*>(QString::fromLatin1(c.botao)));
            EXPECT_TRUE(busca.viu());
            ui::Messages::answer(ui::IDNO);
            walk::clica(r.B_Sair);
        }));
        std::string mensagens;
        for (const auto& m : ui::Messages::log()) mensagens += m.text + " | ";
        EXPECT_EQ(mensagens, "Deseja gravar os dados? | ");
        EXPECT_EQ(walk::le(outra, c.conta).asString(), "1");
    }
}

// A new agent shows "% Máx. Item" empty; the first key typed creates the record, whose default (20)
// the edit then shows: the key replaces it ("12" was once stored as 2012).
TEST_F(CaminhadaRepresentante, NewAgentsSurchargeIsStoredAsTyped) {
    ASSERT_TRUE(abre(1003, [](R& r) {
        ASSERT_TRUE(walk::abreAba(r.PageControl1, "Preferências"));
        walk::preenche(r.DBEdit6, "12");
        walk::clica(r.B_Grava);
    }));
    EXPECT_EQ(walk::le(walk::outraEstacao(path()),
                       "SELECT PERCENTUAL_LIMITE_PEDIDO FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 1003")
                  .asString(),
              "12");
}
