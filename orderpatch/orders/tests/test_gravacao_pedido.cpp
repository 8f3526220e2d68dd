// The order header's save rules on one fixture: a valid new order of company 2, and a row per
// rule that fails exactly that rule (its message, the post refused, nothing written).
#include <QApplication>
#include <QDate>
#include <QTimer>
#include <atomic>
#include <functional>
#include <map>
#include <thread>

#include "framework/U_Login_Confirmacao.h"
#include "framework/U_MotivoSintegra.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/tests/ListaPedidosTest.h"
#include "platform/db/Locks.h"
#include "platform/net/tests/LocalServer.h"
#include "platform/ui/Dispatch.h"

// A refusal that names no control leaves the focus where the clerk was.
constexpr const char* kFicaOnde = "";

class GravacaoPedidoTest : public ListaPedidosTest {
protected:
    void SetUp() override {
        ListaPedidosTest::SetUp();
        // The client's postal code and town, as the registry keeps them.
        owner->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
                    " SELECT 3534401, 3534401, 'OSASCO', 'SP', 3534401 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3534401)");
        owner->exec("INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '06010-000', 3534401 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '06010-000')");
    }
    // A new order that passes every rule: client 503 of agent 7, table 100, condition 1, kind 1.
    void novoPedido() {
        lista->MainTable.Insert();
        preenche();
    }
    void preenche() {
        db::Query& m = lista->MainTable;
        auto set = [&](const char* c, const db::Value& v) { m.FieldByName(c).AsVariant(v); };
        set("CODIGO_CLIENTE", db::Value(503.0));
        set("CODIGO_ENTIDADE_CLIENTE", db::Value(1503.0));
        set("CODIGO_REPRESENTANTE", db::Value(7.0));
        set("CODIGO_ENTIDADE_REPRESENTANTE", db::Value(1107.0));
        set("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(1.0));
        set("NUMERO_TABELA", db::Value(std::string("100")));
        set("CODIGO_CONDICAO_PAGAMENTO", db::Value(1.0));
        set("ID_ESPECIE_COBRANCA", db::Value(1.0));
        set("SEQUENCIAL_REGIAO_VENDA", db::Value(1.0));
    }
    // Posts and returns the text of the last message shown; empty when the post passed.
    std::string posta() {
        ui::Messages::clearLog();
        try {
            lista->MainTable.Post();
        } catch (const ui::EAbort&) {
            const auto& log = ui::Messages::log();
            return log.empty() ? std::string("(silent)") : log.back().text;
        }
        return {};
    }
};

TEST_F(GravacaoPedidoTest, AValidNewOrderPassesAndTakesItsDerivedKeys) {
    novoPedido();
    db::Query& m = lista->MainTable;
    const double chave = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    EXPECT_GE(chave, 60000);
    EXPECT_EQ(m.FieldByName("NUMERO_PEDIDO").AsFloat(), chave);
    EXPECT_EQ(m.FieldByName("SITUACAO_PED").AsString(), "Incompleto");
    ASSERT_EQ(posta(), "");
    EXPECT_EQ(m.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat(), 1);
    EXPECT_EQ(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(), 1);
    EXPECT_EQ(m.FieldByName("SEQUENCIAL_SETOR_VENDA").AsFloat(), 1);
    EXPECT_EQ(m.FieldByName("SITUACAO_SINTEGRA").AsString(), "H");
    EXPECT_EQ(m.FieldByName("TIPO_FRETE").AsString(), "C");
    // The post only caches the row; applying it writes the order.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(int64_t(chave))).asInt(), 0);
    m.ApplyUpdates();
    m.CommitUpdates();
    EXPECT_EQ(scalar("SELECT SITUACAO || FECHADO || PEDIDO_CLIENTE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(int64_t(chave)))
                  .asString(),
              "A0S/N");
}

TEST_F(GravacaoPedidoTest, EachRuleRefusesWithItsMessageAndTheRowStaysAsTyped) {
    struct Caso {
        const char* regra;
        std::function<void(db::Query&, db::Connection&)> muda;
        const char* mensagem;
    };
    auto campo = [](const char* c, db::Value v) {
        return [c, v](db::Query& m, db::Connection&) { m.FieldByName(c).AsVariant(v); };
    };
    auto sql = [](const char* s) { return [s](db::Query&, db::Connection& o) { o.exec(s); }; };
    const Caso casos[] = {
        {"categoria ativa", campo("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(3.0)), "Atenção! Esta categoria está desativada!"},
        {"cep da entidade", sql("UPDATE MERIX_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 1503"),
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
        {"cidade do cep", sql("UPDATE MERIX_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL"),
         "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 3534401 - OSASCO"},
        {"região do cliente",
         [](db::Query& m, db::Connection& o) {
             m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(0);
             o.exec("UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 503");
         },
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
         "região \r na tela de seleção de pedidos."},
        {"região inexistente", campo("SEQUENCIAL_REGIAO_VENDA", db::Value(99.0)), "Região de Venda não permitida para o usuário! "},
        {"cliente bloqueado",
         sql("INSERT INTO MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO)"
             " VALUES (900, 503, SYSDATE, 'B')"),
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"cliente de outro agente", campo("CODIGO_REPRESENTANTE", db::Value(8.0)), "Esse Cliente não é deste Representante!"},
        {"tabela bloqueada",
         sql("INSERT INTO MERIX_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA,"
             " SITUACAO) VALUES (900, 1, SYSDATE, 'B')"),
         "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"condição da situação do cliente",
         sql("UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 503"),
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"condição da tabela",
         [](db::Query& m, db::Connection&) {
             m.FieldByName("NUMERO_TABELA").AsString("200");
             m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsFloat(2);
         },
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        {"espécie do agente", campo("ID_ESPECIE_COBRANCA", db::Value(3.0)),
         "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"},
        {"agente da região", campo("SEQUENCIAL_REGIAO_VENDA", db::Value(3.0)),
         "Este agente não é permitido para a região do cliente!"},
        {"categoria do agente", campo("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(14.0)),
         "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!"},
        {"filtro de categoria da empresa", sql("UPDATE MERIX_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = '7'"),
         "O parâmetro Filtro Categoria Pedido da empresa 2 é \"7\"; os valores aceitos são 0, 1, 2 e 3. Verifique os "
         "Parâmetros de Vendas da empresa!"},
        {"seção do cliente",
         [](db::Query& m, db::Connection& o) {
             o.exec("INSERT INTO MERIX_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (1, 503)");
             m.FieldByName("ID_SECAO_COMERCIAL").AsFloat(2);
         },
         "Seção inválida para o cliente informado !"},
        {"cliente inativo", sql("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1503"),
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"agente inativo", sql("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1107"),
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"frete cobrado",
         [](db::Query& m, db::Connection&) {
             m.FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat(9);
             m.FieldByName("COBRAR_FRETE_VENDA").AsFloat(1);
         },
         "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        ana->exec("SAVEPOINT caso");
        novoPedido();
        c.muda(lista->MainTable, *ana);
        EXPECT_EQ(posta(), c.mensagem);
        EXPECT_EQ(lista->MainTable.State(), db::dsInsert);
        EXPECT_FALSE(lista->MainTable.UpdatesPending());
        lista->MainTable.Cancel();
        lista->MainTable.CancelUpdates();
        ana->exec("ROLLBACK TO caso");
    }
    // An order the platform grouping took (a distribution order without a cancelled invoice) keeps
    // its header; once that invoice is cancelled the header may change again.
    ana->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_PEDIDO_PLATAFORMA = 1");
    ana->exec("UPDATE MERIX_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 51002");
    ana->exec("INSERT INTO MERIX_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 5101)");
    ana->exec("INSERT INTO MERIX_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO) VALUES (2)");
    ana->exec("INSERT INTO MERIX_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO,"
                " ID_DISTRIBUICAO_PEDIDO) VALUES (1, 51002, 1)");
    ana->exec("INSERT INTO MERIX_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO,"
                " ID_DISTRIBUICAO_PEDIDO) VALUES (2, 51002, 2)");
    lista->B_LocalizaClick();
    db::Query& m = lista->MainTable;
    ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(51002.0)));
    m.Edit();
    m.FieldByName("PEDIDO_CLIENTE").AsString("OC-1");
    EXPECT_EQ(posta(), "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!");
    m.Cancel();
    ana->exec("DELETE FROM MERIX_VEN.ITEM_DISTRIBUICAO_PEDIDO WHERE ID_DISTRIBUICAO_PEDIDO = 2");
    ana->exec("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 5101");
    m.Edit();
    m.FieldByName("PEDIDO_CLIENTE").AsString("OC-1");
    EXPECT_NE(posta(), "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!");
    m.Cancel();
    m.CancelUpdates();

    // Modality 3 with freight charged is accepted.
    novoPedido();
    lista->MainTable.FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat(3);
    lista->MainTable.FieldByName("COBRAR_FRETE_VENDA").AsFloat(1);
    EXPECT_EQ(posta(), "");
    EXPECT_EQ(lista->MainTable.FieldByName("TIPO_FRETE").AsString(), "C");
}

// The rules run in their list's order: where two rules refuse the same order, the earlier one's
// message is the one shown and its focus is where the clerk is taken, in the detail window the
// clerk types in. Each rule is made to fail alone first (so that a pair really holds two
// refusals), then the pairs, which follow the list through each of its parts.
TEST_F(GravacaoPedidoTest, TheEarlierOfTwoFailingRulesRefuses) {
    struct Falha {
        std::function<void(db::Query&, db::Connection&)> muda;
        std::string mensagem;
        const char* foco = kFicaOnde;  // the control the refusal moves the focus to
    };
    auto campo = [](const char* c, db::Value v) {
        return [c, v](db::Query& m, db::Connection&) { m.FieldByName(c).AsVariant(v); };
    };
    auto sql = [](std::initializer_list<const char*> ss) {
        std::vector<std::string> v(ss.begin(), ss.end());
        return [v](db::Query&, db::Connection& o) {
            for (const auto& s : v) o.exec(s);
        };
    };
    const std::string ontem = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy").toStdString();
    // How each rule of the save is made to refuse, keyed by the rule's name in the list.
    const std::map<std::string, Falha> falhas = {
        {"categoria ativa",
         {campo("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(3.0)), "Atenção! Esta categoria está desativada!", "DBEdit3"}},
        {"endereço do cliente",
         {sql({"UPDATE MERIX_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 1503"}),
          "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"}},
        {"região de venda",
         {[](db::Query& m, db::Connection& o) {
              m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(0);
              o.exec("UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 503");
          },
          " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
          "região \r na tela de seleção de pedidos."}},
        {"região do usuário", {campo("SEQUENCIAL_REGIAO_VENDA", db::Value(99.0)), "Região de Venda não permitida para o usuário! "}},
        {"cliente bloqueado",
         {sql({"INSERT INTO MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO)"
               " VALUES (900, 503, SYSDATE, 'B')"}),
          "Não é possível realizar esta operação com um Cliente Bloqueado!"}},
        {"cliente do representante", {campo("CODIGO_REPRESENTANTE", db::Value(8.0)), "Esse Cliente não é deste Representante!"}},
        {"tabela bloqueada",
         {sql({"INSERT INTO MERIX_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA,"
               " SITUACAO) VALUES (900, 1, SYSDATE, 'B')"}),
          "Não é possível realizar esta operação com uma Tabela Bloqueada!"}},
        {"condição de pagamento",
         {sql({"UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 503"}),
          "Esta Condição de Pagamento não é autorizada para este Cliente!"}},
        {"espécie de cobrança",
         {campo("ID_ESPECIE_COBRANCA", db::Value(3.0)),
          "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"}},
        {"região: espécie e agente",
         {campo("SEQUENCIAL_REGIAO_VENDA", db::Value(3.0)), "Este agente não é permitido para a região do cliente!"}},
        {"categoria do agente ou cliente",
         {campo("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(14.0)),
          "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!"}},
        {"cliente do agente por entidade",
         {campo("CODIGO_ENTIDADE_CLIENTE", db::Value(1107.0)), "Este Cliente não pertence ao Agente informado! "}},
        {"seção comercial",
         {[](db::Query& m, db::Connection& o) {
              o.exec("INSERT INTO MERIX_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (1, 503)");
              m.FieldByName("ID_SECAO_COMERCIAL").AsFloat(2);
          },
          "Seção inválida para o cliente informado !"}},
        {"suframa",
         {sql({"UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1",
               "UPDATE MERIX_FIN.CLIENTE SET SUFRAMA = '123456789', DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 1"
               " WHERE CODIGO_CLIENTE = 503"}),
          "A data de validade SUFRAMA deste cliente venceu dia " + ontem +
              "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa."}},
        {"data de entrega",
         {[this](db::Query&, db::Connection& o) {
              o.exec("UPDATE MERIX_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3 WHERE CODIGO_EMPRESA = 2");
              lista->AbreParametros(2);
          },
          "É necessário informar a data de entrega!", "VuzuzeDBDateTimeEdit1"}},
        {"cliente ativo",
         {sql({"UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1503"}),
          "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}},
        {"agente ativo",
         {sql({"UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1107"}),
          "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}},
        {"frete cobrado do cliente",
         {[](db::Query& m, db::Connection&) {
              m.FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat(9);
              m.FieldByName("COBRAR_FRETE_VENDA").AsFloat(1);
          },
          "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "}},
    };
    // Earlier rule first; consecutive in the list where both can be made to fail, else across
    // the rules between them that need the detail window or another mode of the list.
    const std::pair<const char*, const char*> pares[] = {
        {"categoria ativa", "endereço do cliente"},
        {"endereço do cliente", "região de venda"},
        {"região de venda", "cliente bloqueado"},
        {"região do usuário", "cliente bloqueado"},
        {"cliente bloqueado", "cliente do representante"},
        {"cliente do representante", "tabela bloqueada"},
        {"tabela bloqueada", "condição de pagamento"},
        {"condição de pagamento", "espécie de cobrança"},
        {"espécie de cobrança", "região: espécie e agente"},
        {"região: espécie e agente", "categoria do agente ou cliente"},
        {"categoria do agente ou cliente", "cliente do agente por entidade"},
        {"cliente do agente por entidade", "seção comercial"},
        {"seção comercial", "suframa"},
        {"suframa", "data de entrega"},
        {"data de entrega", "cliente ativo"},
        {"cliente ativo", "agente ativo"},
        {"agente ativo", "frete cobrado do cliente"},
    };
    // The detail window the clerk types in, shown, the focus in a field no rule names.
    auto* d = new TF_DigitacaoPedidoDetalhe(lista);
    F_DigitacaoPedidoDetalhe = d;
    d->MainTable = &lista->MainTable;
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    struct Libera {
        TF_DigitacaoPedidoDetalhe* d;
        ~Libera() {
            F_DigitacaoPedidoDetalhe = nullptr;
            d->Free();
        }
    } libera{d};
    auto recusa = [&](std::initializer_list<const Falha*> fs, const char* foco) {
        ana->exec("SAVEPOINT caso");
        novoPedido();
        d->DBEdit16->setEnabled(true);
        d->DBEdit16->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        for (const Falha* f : fs) f->muda(lista->MainTable, *ana);
        const std::string mensagem = posta();
        QWidget* agora = QApplication::focusWidget();
        EXPECT_EQ(agora ? agora->objectName().toStdString() : std::string("(none)"),
                  std::string(foco == kFicaOnde ? "DBEdit16" : foco));
        EXPECT_EQ(lista->MainTable.State(), db::dsInsert);
        EXPECT_FALSE(lista->MainTable.UpdatesPending());
        lista->MainTable.Cancel();
        lista->MainTable.CancelUpdates();
        ana->exec("ROLLBACK TO caso");
        lista->AbreParametros(2);
        return mensagem;
    };
    for (const auto& [regra, f] : falhas) {
        SCOPED_TRACE(regra);
        EXPECT_EQ(recusa({&f}, f.foco), f.mensagem);
    }
    for (const auto& [antes, depois] : pares) {
        SCOPED_TRACE(std::string(antes) + " / " + depois);
        const Falha& a = falhas.at(antes);
        EXPECT_EQ(recusa({&falhas.at(depois), &a}, a.foco), a.mensagem);
    }
}

// Two clerks reserving the same invoice number at once: the first reservation holds the lock of
// the reservations and has not committed when the second one runs; the second waits for it and is
// then refused with the first one's reason. Exactly one order holds the number.
TEST_F(GravacaoPedidoTest, TwoClerksReservingOneNumberAtOnce) {
    db::Query& m = lista->MainTable;
    auto reserva = [&](double pedido, double numero) {
        ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(pedido)));
        lista->vSelecao = false;
        m.Edit();
        m.FieldByName("NUMERO_RESERVADO_NOTA").AsFloat(numero);
        m.FieldByName("SERIE_RESERVADO_NOTA").AsString("1");
        lista->EfeitosGravacao.clear();
        lista->geraRegistroNumeroReservado();
        m.Cancel();
        lista->AplicaEfeitosGravacao();
    };
    ana->startTransaction();  // the first clerk's save, not committed yet
    reserva(51003, 900);
    auto segundo = erpdb::open(path(), "ANA", "ana2024demo");
    dm->Database1.attach(segundo);
    lista->B_LocalizaClick();  // the second clerk's list
    std::atomic<bool> primeiroGravou = false;
    std::atomic<bool> segundoEsperou = false;
    std::thread primeiro([&] {
        // The first clerk commits once the second one waits for its lock, never before: a save
        // that does not wait cannot pass for one that does.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (db::locks::waitingNow() == 0 && std::chrono::steady_clock::now() < fim)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        segundoEsperou = db::locks::waitingNow() > 0;
        primeiroGravou = true;
        ana->commit();
    });
    ui::Messages::clearLog();
    EXPECT_THROW(reserva(51001, 900), ui::EAbort);
    primeiro.join();
    EXPECT_TRUE(segundoEsperou) << "the second save did not wait for the first one's lock";
    EXPECT_TRUE(primeiroGravou);
    EXPECT_EQ(ui::Messages::log().empty() ? std::string() : ui::Messages::log().back().text,
              "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 51003! Verifique!");
    if (segundo->inTransaction()) segundo->commit();  // the second clerk's save ends as well
    dm->Database1.attach(ana);
    lista->B_LocalizaClick();
    const std::string numero900 = " FROM MERIX_MAT.INUTILIZACAO_NFE WHERE SERIE = '1' AND 900 BETWEEN NUMERO_INICIAL"
                                  " AND NUMERO_FINAL";
    EXPECT_EQ(scalar("SELECT COUNT(*)" + numero900).asInt(), 1);
    EXPECT_EQ(scalar("SELECT MAX(SEQUENCIAL_PEDIDO)" + numero900).asInt(), 51003);
}

// The client's registry situation through a loopback registry: enabled, not enabled, not found,
// no answer give H, B, H, N; the occurrence and the block are recorded at once.
TEST_F(GravacaoPedidoTest, RegistrySituationOfTheClient) {
    std::string resposta;
    int status = 200;
    nettest::LocalServer registro([&](const nettest::Received&) {
        nettest::Answer a;
        a.status = status;
        a.reason = status == 200 ? "OK" : "Internal Server Error";
        a.body = QByteArray::fromStdString(resposta);
        return a;
    });
    // The service settings of the session's company.
    owner->exec("UPDATE MERIX_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = " +
                std::to_string(registro.serverPort()) +
                ", EDOC_GRUPO = 'FRIGO', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'pw' WHERE CODIGO_EMPRESA = 1");
    auto cadastro = [](const char* cStat, const char* cSit) {
        return std::string("<retConsCad><infCons><cStat>") + cStat + "</cStat><xMotivo>ok</xMotivo>" +
               (cSit ? std::string("<infCad><IE>1</IE><CNPJ>22333444000181</CNPJ><UF>SP</UF><cSit>") + cSit +
                           "</cSit><xNome>REDE</xNome></infCad>"
                     : std::string()) +
               "</infCons></retConsCad>";
    };
    struct Caso {
        const char* nome;
        std::string resposta;
        int status;
        const char* situacao;
        int ocorrencias, bloqueios;
    };
    const Caso casos[] = {
        {"habilitado", cadastro("111", "1"), 200, "H", 1, 0},
        {"não habilitado", cadastro("111", "0"), 200, "B", 1, 1},
        {"não cadastrado", cadastro("259", nullptr), 200, "H", 1, 0},
        {"sem resposta", "<html>manutencao</html>", 500, "N", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec("DELETE FROM MERIX.CACHE_CADASTRO");
        owner->exec("DELETE FROM MERIX_FIN.OCORRENCIA_CLIENTE");
        owner->exec("DELETE FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 503");
        resposta = c.resposta;
        status = c.status;
        EXPECT_EQ(lista->ConsultaSituacaoSefazCliente(503, 2), c.situacao);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 503"
                         " AND TIPO_CONSULTA = 'Z' AND HISTORICO = 'Consulta Automática Sefaz'")
                      .asInt(),
                  c.ocorrencias);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 503"
                         " AND TIPO = 'B' AND TIPO_MOTIVO = 7")
                      .asInt(),
                  c.bloqueios);
    }
    // A person is enabled without a lookup.
    EXPECT_EQ(lista->ConsultaSituacaoSefazCliente(502, 2), "H");
}

// Offscreen and scripted: a new order keyed in the detail window and saved; the list shows it.
TEST_F(GravacaoPedidoTest, NewOrderKeyedInTheDetailWindowIsSavedAndListed) {
    double chave = 0;
    modal::Watch w([&](QWidget*) {
        db::Query& m = lista->MainTable;
        chave = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        preenche();
        lista->Q_Observacoes.Edit();
        lista->Q_Observacoes.FieldByName("OBSERVACAO_PEDIDO").AsString("Entregar pela manhã");
        ui::Messages::answer(ui::mrNo);  // "Fechar o pedido?": saved open
        F_DigitacaoPedidoDetalhe->B_Grava->Click();
    });
    lista->B_Novo->Click();
    ASSERT_GT(chave, 0);
    EXPECT_EQ(scalar("SELECT OBSERVACAO_PEDIDO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(int64_t(chave)))
                  .asString(),
              "Entregar pela manhã");
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(int64_t(chave)) +
                     " AND CODIGO_EMPRESA = 2 AND SITUACAO = 'A' AND SEQUENCIAL_TABELA_PRECO = 1")
                  .asInt(),
              1);
    // The list searched again and stands on the new order.
    EXPECT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), chave);
    EXPECT_EQ(lista->MainTable.FieldByName("SITUACAO_PED").AsString(), "Incompleto");
}

// A delivery date past the company's limit refuses the save after the post: nothing is written
// and the header stays in edit for the user to correct.
TEST_F(GravacaoPedidoTest, DeliveryDatePastTheLimitLeavesTheHeaderUnsaved) {
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 2, TIPO_DIAS_MAXIMO_ENTREGA = 'C'"
                " WHERE CODIGO_EMPRESA = 2");
    lista->AbreParametros(2);
    const double antes = scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO").asFloat();
    std::string mensagem;
    db::DataSetState estado = db::dsInactive;
    modal::Watch w([&](QWidget*) {
        db::Query& m = lista->MainTable;
        preenche();
        m.FieldByName("DATA_ENTREGA").AsDateTime(db::DateTime{m.FieldByName("DATA_EMISSAO").AsFloat() + 5});
        F_DigitacaoPedidoDetalhe->CheckBox1->setChecked(true);
        ui::Messages::clearLog();
        ui::Messages::answer(ui::mrNo);  // "Fechar o pedido?"
        F_DigitacaoPedidoDetalhe->B_Grava->Click();
        mensagem = ui::Messages::log().empty() ? "" : ui::Messages::log().back().text;
        estado = m.State();
        ui::Messages::answer(ui::mrNo);
        F_DigitacaoPedidoDetalhe->B_Sair->Click();
    });
    lista->B_Novo->Click();
    EXPECT_EQ(mensagem,
              "Data de Entrega ultrapassou o limite permitido de 2 dias! Verificar o Parametro \"Dias Máximo Entrega\" "
              "nos cadastro de Parametro Comercial!");
    EXPECT_EQ(estado, db::dsEdit);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO").asFloat(), antes);
}

// A reserved invoice number belongs to one order: a second order asking for it is refused with the
// first one's reason and its own earlier reservation stays; a number cleared is given back.
TEST_F(GravacaoPedidoTest, OneOfTwoEqualReservationsIsRefused) {
    db::Query& m = lista->MainTable;
    auto reserva = [&](double pedido, double numero) {
        ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(pedido)));
        lista->vSelecao = false;
        m.Edit();
        m.FieldByName("NUMERO_RESERVADO_NOTA").AsFloat(numero);
        m.FieldByName("SERIE_RESERVADO_NOTA").AsString("1");
        lista->EfeitosGravacao.clear();
        lista->geraRegistroNumeroReservado();
        m.Cancel();
        lista->AplicaEfeitosGravacao();
    };
    reserva(51001, 900);
    reserva(51003, 901);
    ui::Messages::clearLog();
    EXPECT_THROW(reserva(51003, 900), ui::EAbort);
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 51001! Verifique!");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 900").asInt(), 1);
    EXPECT_EQ(scalar("SELECT NUMERO_INICIAL FROM MERIX_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 51003").asInt(), 901);
    // The same order may keep its own number.
    EXPECT_NO_THROW(reserva(51001, 900));
    EXPECT_EQ(scalar("SELECT MOTIVO || '/' || USUARIO_CRIACAO FROM MERIX_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 51001")
                  .asString(),
              "Numeração Reservada para o Pedido 51001/" + scalar("SELECT USER FROM DUAL").asString());
    // Cleared, the number is free for another order.
    reserva(51001, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 51001").asInt(), 0);
    EXPECT_NO_THROW(reserva(51003, 900));
    EXPECT_EQ(scalar("SELECT NUMERO_INICIAL FROM MERIX_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 51003").asInt(), 900);
}

// The three limit tests on order 51003 (client 504, a branch of 503; 2,400.00; issued today with
// the network's orders 51002, 51007 and 51008 of 2,400.00 each).
TEST_F(GravacaoPedidoTest, CreditOrderAndDayLimits) {
    db::Query& m = lista->MainTable;
    ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(51003.0)));
    auto* d = new TF_DigitacaoPedidoDetalhe(lista);
    F_DigitacaoPedidoDetalhe = d;
    struct Caso {
        const char* nome;
        const char* cliente;  // an update of client 504
        const char* teste;    // "credito", "pedido", "dia"
        double pendente;
        bool cartao, passa;
    };
    const Caso casos[] = {
        {"own order limit", "LIMITE_PEDIDO = 10000", "pedido", 7600, false, false},
        {"own order limit exceeded", "LIMITE_PEDIDO = 10000", "pedido", 7601, false, true},
        {"head office's limit", "LIMITE_PEDIDO = 0", "pedido", 37601, false, true},
        {"head office's limit kept", "LIMITE_PEDIDO = 0", "pedido", 37600, false, false},
        {"negative limit is none", "LIMITE_PEDIDO = -1", "pedido", 1e9, false, false},
        {"card order", "LIMITE_PEDIDO = 10000", "pedido", 1e9, true, false},
        {"day rest", "LIMITE_PEDIDO = 10000", "dia", 400, false, false},
        {"day rest exceeded", "LIMITE_PEDIDO = 10000", "dia", 401, false, true},
        {"day used up", "LIMITE_PEDIDO = 7000", "dia", 0, false, true},
        {"day limit also for cards", "LIMITE_PEDIDO = 7000", "dia", 0, true, true},
        {"credit not blocked by limit", "BLOQUEIO_LIMITE = 0", "credito", 1e9, false, false},
        {"credit available", "BLOQUEIO_LIMITE = 1", "credito", 17600, false, false},
        {"credit exceeded", "BLOQUEIO_LIMITE = 1", "credito", 17601, false, true},
        {"credit of a card order", "BLOQUEIO_LIMITE = 1", "credito", 1e9, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec(std::string("UPDATE MERIX_FIN.CLIENTE SET ") + c.cliente + " WHERE CODIGO_CLIENTE = 504");
        m.Edit();
        m.FieldByName("TIPO_ESPECIE_COBRANCA").AsString(c.cartao ? "CT" : "CO");
        d->Q_Credito_Cliente.Close();
        const std::string t = c.teste;
        const bool passou = t == "pedido" ? d->UltrapassouLimitePedido(c.pendente)
                            : t == "dia"  ? d->UltrapassouLimiteDia(c.pendente)
                                          : d->UltrapassouLimiteCredito(c.pendente, false);
        EXPECT_EQ(passou, c.passa);
        m.Cancel();
    }
    F_DigitacaoPedidoDetalhe = nullptr;
    d->Free();
}

// An expired SUFRAMA registration refuses the order and leaves its category to be chosen again.
TEST_F(GravacaoPedidoTest, AnExpiredSuframaUnsettlesTheCategory) {
    auto* d = new TF_DigitacaoPedidoDetalhe(lista);
    F_DigitacaoPedidoDetalhe = d;
    owner->exec("UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    owner->exec("UPDATE MERIX_FIN.CLIENTE SET SUFRAMA = '123456789', DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 1"
                " WHERE CODIGO_CLIENTE = 503");
    novoPedido();
    d->Categoria_OK = true;
    const std::string mensagem = posta();
    EXPECT_EQ(mensagem.rfind("A data de validade SUFRAMA deste cliente venceu dia ", 0), 0u) << mensagem;
    EXPECT_FALSE(d->Categoria_OK);
    owner->exec("UPDATE MERIX_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) WHERE CODIGO_CLIENTE = 503");
    d->Categoria_OK = true;
    EXPECT_NE(posta().rfind("A data de validade SUFRAMA", 0), 0u);  // valid through its last day
    EXPECT_TRUE(d->Categoria_OK);
    lista->MainTable.Cancel();
    lista->MainTable.CancelUpdates();
    F_DigitacaoPedidoDetalhe = nullptr;
    d->Free();
}

// Enabling an order blocked at the registry: a confirming user without the right is refused; one
// with it states a reason, the order is saved "F" and the reason recorded.
TEST_F(GravacaoPedidoTest, EnablingABlockedOrderNeedsTheConfirmingUsersRight) {
    db::Query& m = lista->MainTable;
    ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(51001.0)));
    auto* d = new TF_DigitacaoPedidoDetalhe(lista);
    F_DigitacaoPedidoDetalhe = d;
    d->MainTable = &m;
    m.Edit();
    m.FieldByName("SITUACAO_SINTEGRA").AsString("N");
    std::string confirma = "BRUNO", senha = "bruno2024demo";
    QTimer roteiro;
    QObject::connect(&roteiro, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // A login still open after an answer was refused (a busy machine can fail the connection):
        // it is answered again, a few times, then cancelled, so that the test fails instead of
        // waiting for ever. Its own activation refills the user box, so the box is set each time.
        if (auto* l = qobject_cast<TF_Login_Confirmacao*>(w); l && l->isVisible()) {
            const int tentativas = l->property("tentativas").toInt();
            l->setProperty("tentativas", tentativas + 1);
            if (tentativas >= 5) {
                ADD_FAILURE() << "the confirmation login was refused " << tentativas << " times";
                l->B_Cancela->Click();
                return;
            }
            l->Usuario->setText(QString::fromStdString(confirma));
            l->Senha->setText(QString::fromStdString(senha));
            l->B_OK->Click();
        } else if (auto* r = qobject_cast<TF_MotivoSintegra*>(w); r && r->isVisible()) {
            r->Memo1->setText(std::string("Cliente regularizado na Sefaz"));
            r->B_Sair->Click();  // confirms the reason
        }
    });
    roteiro.start(5);
    ui::Messages::clearLog();
    EXPECT_THROW(d->btnHabilitaPedidoClick(), ui::EAbort);
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text, "Usuário sem permissão para Habilitar o Pedido");
    EXPECT_EQ(m.FieldByName("SITUACAO_SINTEGRA").AsString(), "N");

    // ANA holds the right; the order is then saved with the state "F".
    owner->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
                " SELECT 3550308, 3550308, 'SAO PAULO', 'SP', 3550308 FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3550308)");
    owner->exec("INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT CEP, 3550308 FROM (SELECT CEP FROM MERIX_FIN.CLIENTE"
                " WHERE CODIGO_CLIENTE = 501 UNION SELECT CEP FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001) X"
                " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP P WHERE P.CEP = X.CEP)");
    confirma = "ANA";
    senha = "ana2024demo";
    ui::Messages::clearLog();
    try {
        d->btnHabilitaPedidoClick();
    } catch (const ui::EAbort&) {
    }
    roteiro.stop();
    for (const auto& x : ui::Messages::log()) ADD_FAILURE() << x.text;
    EXPECT_EQ(scalar("SELECT SITUACAO_SINTEGRA FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asString(), "F");
    EXPECT_EQ(m.FieldByName("SITUACAO_SINTEGRA").AsString(), "F");
    EXPECT_EQ(d->txtSituacaoConsultaSefaz->text(), "HABILITADO PELO USUÁRIO");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 501 AND TIPO_CONSULTA = 'O'"
                     " AND HISTORICO = 'Cliente regularizado na Sefaz'")
                  .asInt(),
              1);
    m.Cancel();
    F_DigitacaoPedidoDetalhe = nullptr;
    d->Free();
}

// The detail window's controls by the order's state and the list's origin.
TEST_F(GravacaoPedidoTest, ControlsFollowTheOrderState) {
    struct Caso {
        double pedido;
        const char* origem;
        const char* botao;
        bool fecharHabilitado, clienteEditavel, itensHabilitados;
    };
    const Caso casos[] = {
        {51001, "CA", "&Fechar", true, true, true},     // open
        {51003, "CA", "&Reabrir", true, false, true},   // closed, approved
        {51007, "CA", "&Reabrir", false, false, true},  // invoiced
        {51001, "CO", "&Fechar", false, false, false},  // consultation: only leaving
    };
    db::Query& m = lista->MainTable;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int64_t(c.pedido)) + " " + c.origem);
        ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(c.pedido)));
        lista->origem = c.origem;
        auto* d = new TF_DigitacaoPedidoDetalhe(lista);
        d->HabilitaCamposSituacao();
        EXPECT_EQ(d->B_FecharPedido->text(), c.botao);
        EXPECT_EQ(d->B_FecharPedido->isEnabled(), c.fecharHabilitado);
        EXPECT_EQ(!d->DBEdit4->isReadOnly(), c.clienteEditavel);
        EXPECT_EQ(d->cxGridItens->isEnabled(), c.itensHabilitados);
        EXPECT_TRUE(d->B_Sair->isEnabled());
        d->Free();
    }
}

// New-order defaults: the issue date follows a period that starts in the future, a search by region
// carries its region, and a controlled numbering records the number drawn at once.
TEST_F(GravacaoPedidoTest, NewOrderDefaults) {
    owner->exec("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_NUMERACAO_PEDIDO = 1");
    lista->FormShow();
    lista->ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
    const QDate hoje = lista->Data->date();
    struct Caso {
        int deslocamento;  // of the list's start date, in days
        int dias;          // expected issue date after today
    };
    for (const Caso c : {Caso{1, 1}, Caso{-3, 0}}) {
        lista->Data->setDate(hoje.addDays(c.deslocamento));
        lista->ComboCampo->setItemIndex(digitacao::cpRegiao);
        lista->Word_Search->setText("2");
        lista->MainTable.Insert();
        const double emissao = lista->MainTable.FieldByName("DATA_EMISSAO").AsFloat();
        EXPECT_EQ(emissao, double(QDate(1899, 12, 30).daysTo(hoje)) + c.dias);
        EXPECT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(), 2);
        EXPECT_EQ(lista->MainTable.FieldByName("MERCADO").AsString(), "I");
        EXPECT_EQ(lista->MainTable.FieldByName("CODIGO_EMPRESA").AsFloat(), 2);
        const double chave = lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        lista->MainTable.Cancel();
        // Kept although the order was abandoned: it accounts for the number.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                         std::to_string(int64_t(chave)) + " AND CODIGO_EMPRESA = 2 AND STATUS_PEDIDO = 0")
                      .asInt(),
                  1);
    }
}

// Editing an order sent to expedition needs the right to change expedited orders.
TEST_F(GravacaoPedidoTest, EditingAnExpeditedOrderNeedsTheRight) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 9001 WHERE SEQUENCIAL_PEDIDO = 51003");
    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'ANA'");
    lista->B_LocalizaClick();
    ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(51003.0)));
    EXPECT_EQ(lista->MainTable.FieldByName("CONDICAO_PEDIDO").AsString(), "EXPEDIDO");
    ui::Messages::clearLog();
    lista->B_AlteraClick();
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do funcionário!");
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    // The list was searched again and stands on the same order, its buttons as the list sets them.
    EXPECT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 51003.0);
    EXPECT_TRUE(lista->B_Altera->isEnabled());
}

// A category change on an order whose items have no ICMS group for the new category and the
// client's destination is refused with the items listed.
TEST_F(GravacaoPedidoTest, CategoryChangeNeedsTheItemsIcmsGroups) {
    db::Query& m = lista->MainTable;
    ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(51003.0)));
    m.Edit();
    m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat(2);
    ui::Messages::clearLog();
    EXPECT_THROW(m.Post(), ui::EAbort);
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 2 e destino 35\r"
              "Grupo ICMS: 20\rProdutos: \r1010 CARNE BOVINA TRASEIR\r2030 FIGADO BOVINO CONGEL\r");
    EXPECT_EQ(m.State(), db::dsEdit);
    m.Cancel();
}

// The new-order warnings about the user's open orders of earlier days and future deliveries.
TEST_F(GravacaoPedidoTest, NewOrderWarnsAboutEarlierOpenOrders) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET DATA_EMISSAO = TRUNC(SYSDATE) - 3, DATA_ENTREGA = NULL,"
                " DATA_CRIACAO = TRUNC(SYSDATE) - 3 WHERE SEQUENCIAL_PEDIDO = 51003");
    struct Caso {
        const char* parametros;
        const char* aviso;  // the last warning, empty for none
    };
    const Caso casos[] = {
        {"EMITIR_ALERTA_PEDIDO_PENDENTE = 0, EMITIR_ALERT_PEDIDO_DT_FUTURA = 0", ""},
        {"EMITIR_ALERTA_PEDIDO_PENDENTE = 1, CANCELAR_AUT_PEDIDOS = 0",
         "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações."},
        {"EMITIR_ALERTA_PEDIDO_PENDENTE = 1, CANCELAR_AUT_PEDIDOS = 1, DIAS_CANCELAMENTO_PEDIDO = 10",
         "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações. "
         "Não havendo atualizações o pedido será cancelado em 7 dias!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametros);
        owner->exec(std::string("UPDATE MERIX_VEN.PARAMETROS SET ") + c.parametros + " WHERE CODIGO_EMPRESA = 2");
        lista->AbreParametros(2);
        ui::Messages::clearLog();
        lista->MainTable.Insert();
        lista->MainTable.Cancel();
        EXPECT_EQ(ui::Messages::log().empty() ? std::string() : ui::Messages::log().back().text, c.aviso);
    }
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, EMITIR_ALERT_PEDIDO_DT_FUTURA = 1"
                " WHERE CODIGO_EMPRESA = 2");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET DATA_ENTREGA = TRUNC(SYSDATE) + 4 WHERE SEQUENCIAL_PEDIDO = 51003");
    lista->AbreParametros(2);
    ui::Messages::clearLog();
    lista->MainTable.Insert();
    lista->MainTable.Cancel();
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos para "
              "evitar futuros problemas!");
}

// The demo alone holds the postal codes and towns of its clients' addresses: an order header of the
// demo saves through every rule; without its client's postal code it is refused with the address
// rule's message.
class PedidoCepDemo : public ListaPedidosTest {};

TEST_F(PedidoCepDemo, ADemoOrderHeaderSavesOnTheDemoPostalCodes) {
    struct Caso {
        const char* nome;
        const char* muda;  // what is taken from the demo first (nullptr: nothing)
        const char* mensagem;
    } casos[] = {
        {"as the demo holds it", nullptr, ""},
        {"without the client's postal code", "DELETE FROM MERIX_FIN.CEP WHERE CEP = '01010-000'",
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 01010-000"},
    };
    db::Query& m = lista->MainTable;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.muda) owner->exec(c.muda);
        ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(51001.0)));
        m.Edit();
        m.FieldByName("PEDIDO_CLIENTE").AsString("DEMO-CEP");
        ui::Messages::clearLog();
        std::string mensagem;
        try {
            m.Post();
        } catch (const ui::EAbort&) {
            const auto& log = ui::Messages::log();
            mensagem = log.empty() ? std::string("(silent)") : log.back().text;
        }
        EXPECT_EQ(mensagem, c.mensagem);
        if (m.State() != db::dsBrowse) m.Cancel();
        m.CancelUpdates();
    }
}
