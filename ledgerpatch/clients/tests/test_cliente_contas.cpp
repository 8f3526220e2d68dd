// The client window's accounting, certificate, Suframa, contact, section and point-of-sale pages on
// the demo client 601 (entity 1005): each refusal with its message and nothing written, each
// save read back by a second workstation.
#include <QApplication>
#include <QTest>

#include <cmath>
#include <functional>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/ContaCategoriaCliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_CND.h"
#include "ledgerpatch/clients/U_Entidade2ClienteContaCategoria.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/db/Database.h"

namespace {

// The search window the searches use while a test runs.
struct PesquisaDoTeste {
    TF_PesquisaGlobal5 janela;
    PesquisaDoTeste() { F_PesquisaGlobal5 = &janela; }
    ~PesquisaDoTeste() { F_PesquisaGlobal5 = nullptr; }
};

class PaginasCliente : public ClienteBase {
protected:
    void TearDown() override {
        cliente::RegistraContaCategoria({});
        ClienteBase::TearDown();
    }
    // Opens client 601 through "&Detalhe"; `age` works in the window (its pages made, as the
    // clerk's opening each would), which is closed afterwards without saving.
    void abre(const std::function<void(TF_Entidade2_Cliente&)>& age) {
        ASSERT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
            fw::ConstroiPaginas(&c);
            ui::Messages::clearLog();
            age(c);
        }));
    }
    std::string outra(const std::string& sql) { return naOutra(sql); }
    static std::string mensagens() {
        std::string s;
        for (const auto& m : ui::Messages::log()) s += m.text + "|";
        return s;
    }
};

}  // namespace

TEST_F(PaginasCliente, AccountPerCompanyIsCheckedColumnByColumnAndWrittenOnceComplete) {
    struct Caso {
        const char* nome;
        int empresa;
        const char* conta;
        const char* mensagem;  // empty: accepted
    };
    const Caso casos[] = {
        {"company without a chart of accounts", 4, "1101", "Empresa inexistente ou não possui Plano de Contas cadastrado!"},
        {"account of another company", 1, "1201", "Conta inexistente ou não cadastrada para esta empresa!"},
        {"account that is no client account", 1, "4101", "Conta inexistente ou não cadastrada para esta empresa!"},
        {"synthetic account", 1, "11", "A conta não é do último nível !"},
        {"inactive account", 1, "1102", "Conta Contábil informada está desativada!"},
        {"client account of the company", 1, "1101", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        abre([&](TF_Entidade2_Cliente& c) {
            ui::dispatch([&] { c.SpeedButton21->Click(); });
            ASSERT_EQ(c.Q_ParametroConta.State(), db::dsInsert);
            c.Q_ParametroConta.FieldByName("CODIGO_EMPRESA").AsInteger(k.empresa);
            ui::dispatch([&] { c.DBGrid15ColExit(c.DBGrid15->column(0)); });
            if (ui::Messages::log().empty()) {
                c.Q_ParametroConta.FieldByName("CONTA").AsString(k.conta);
                ui::dispatch([&] { c.DBGrid15ColExit(c.DBGrid15->column(2)); });
            }
            EXPECT_EQ(mensagens(), *k.mensagem ? std::string(k.mensagem) + "|" : "");
            if (*k.mensagem) {
                EXPECT_EQ(c.Q_ParametroConta.State(), db::dsInsert);  // what was typed stays
                c.Q_ParametroConta.Cancel();
            } else {
                EXPECT_EQ(c.Q_ParametroConta.State(), db::dsBrowse);
                EXPECT_EQ(c.Q_ParametroConta.FieldByName("DESCRICAO_CONTA").AsString(), "CLIENTES NACIONAIS");
            }
        });
        EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_FIS.PARAMETRO_CLIENTE WHERE CODIGO_CLIENTE = 601 AND CODIGO_EMPRESA = 1 "
                        "AND CODIGO_CONTA_CONTABIL = 803"),
                  *k.mensagem ? "0" : "1");
    }
}

TEST_F(PaginasCliente, OnlyAddMakesAnAccountRowAndAnOwnAccountRefusesIt) {
    abre([&](TF_Entidade2_Cliente& c) {
        const int antes = c.Q_ParametroConta.RecordCount();
        // A key in the grid appends nothing.
        ui::dispatch([&] { c.Q_ParametroConta.Append(); });
        EXPECT_EQ(c.Q_ParametroConta.State(), db::dsBrowse);
        EXPECT_EQ(c.Q_ParametroConta.RecordCount(), antes);
        // Leaving a new row's company empty lets the row go.
        ui::dispatch([&] { c.SpeedButton21->Click(); });
        ASSERT_EQ(c.Q_ParametroConta.State(), db::dsInsert);
        ui::dispatch([&] { c.DBGrid15ColExit(c.DBGrid15->column(0)); });
        QApplication::processEvents();
        EXPECT_EQ(c.Q_ParametroConta.State(), db::dsBrowse);
        EXPECT_EQ(c.Q_ParametroConta.RecordCount(), antes);
        // ... and so does a post of a row without company (a click elsewhere), without a word.
        ui::dispatch([&] { c.SpeedButton21->Click(); });
        ui::dispatch([&] { c.Q_ParametroConta.Post(); });
        EXPECT_EQ(c.Q_ParametroConta.State(), db::dsBrowse);
        EXPECT_EQ(c.Q_ParametroConta.RecordCount(), antes);
        EXPECT_EQ(mensagens(), "");
        // With an account of its own the client takes none per company.
        c.qryCliente.FieldByName("CONTA").AsString("1101");
        ui::Messages::clearLog();
        ui::dispatch([&] { c.SpeedButton21->Click(); });
        EXPECT_EQ(mensagens(),
                  "Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.|");
        EXPECT_EQ(c.Q_ParametroConta.State(), db::dsBrowse);
    });
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_FIS.PARAMETRO_CLIENTE WHERE CODIGO_CLIENTE = 601"), "1");
}

TEST_F(PaginasCliente, OwnAccountTakesOnlyActiveClientLeafAccounts) {
    struct Caso {
        const char* conta;
        const char* descricao;  // null: refused
    } casos[] = {{"1101", "CLIENTES NACIONAIS"}, {"1102", nullptr}, {"11", nullptr}, {"4101", nullptr}, {"", ""}};
    abre([&](TF_Entidade2_Cliente& c) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.conta);
            ui::Messages::clearLog();
            c.qryCliente.FieldByName("DESCRICAO_CONTA").AsString("ANTERIOR");
            c.qryCliente.FieldByName("CONTA").AsString(k.conta);
            ui::dispatch([&] { c.DBEdit2Exit(); });
            if (k.descricao) {
                EXPECT_EQ(mensagens(), "");
                EXPECT_EQ(c.qryCliente.FieldByName("DESCRICAO_CONTA").AsString(), k.descricao);
            } else {
                EXPECT_EQ(mensagens(), "Conta não parametrizada, ou não existe no Korvanti|");
            }
        }
    });
}

TEST_F(PaginasCliente, CategoryAccountChecksRunInOrderAndARepeatedCategoryIsNamed) {
    struct Caso {
        const char* nome;
        db::Value categoria, empresa, historico;
        const char* conta;
        const char* mensagem;
    };
    const db::Value nulo;
    const Caso casos[] = {
        {"no category", nulo, nulo, nulo, "1101", "É necessário informar a categoria do pedido!"},
        {"unknown category", db::Value(int64_t(999)), nulo, nulo, "1101", "Categoria do pedido não cadastrada!"},
        {"no account", db::Value(int64_t(2)), nulo, nulo, "", "A conta contábil deve ser informada!"},
        {"unknown account", db::Value(int64_t(2)), nulo, nulo, "9999",
         "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
        {"inactive account", db::Value(int64_t(2)), nulo, nulo, "1102", "Conta Contábil informada está desativada!!"},
        {"synthetic account", db::Value(int64_t(2)), nulo, nulo, "11", "Conta Contábil informada não é de último nível!!"},
        {"unknown history", db::Value(int64_t(2)), nulo, db::Value(int64_t(999)), "1101", "Histórico não cadastrado!!"},
        {"company without a registry row", db::Value(int64_t(2)), db::Value(int64_t(3)), nulo, "2301",
         "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!"},
    };
    conn->exec("INSERT INTO MERIX_FIS.CONTA_CONTABIL_CLIENTE (CODIGO_CONTA_CONTABIL) VALUES (5)");
    abre([&](TF_Entidade2_Cliente& c) {
        db::Query& q = c.Q_CategoriaSaida;
        auto linha = [&](const db::Value& categoria, const db::Value& empresa, const db::Value& historico, const char* conta) {
            q.Append();
            q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant(categoria);
            q.FieldByName("CODIGO_EMPRESA").AsVariant(empresa);
            q.FieldByName("CODIGO_HISTORICO").AsVariant(historico);
            q.FieldByName("NUMERO_CONTA").AsString(conta);
            ui::Messages::clearLog();
            ui::dispatch([&] { q.Post(); });
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            linha(k.categoria, k.empresa, k.historico, k.conta);
            EXPECT_EQ(mensagens(), std::string(k.mensagem) + "|");
            EXPECT_EQ(q.State(), db::dsInsert);
            q.Cancel();
        }
        // Without a company the account may be a branch's; the keys are looked up.
        linha(db::Value(int64_t(2)), nulo, db::Value(int64_t(101)), "1201");
        EXPECT_EQ(mensagens(), "");
        ASSERT_EQ(q.State(), db::dsBrowse);
        EXPECT_EQ(q.FieldByName("CODIGO_CONTA_CONTABIL").AsInteger(), 805);
        EXPECT_EQ(q.FieldByName("ID_HISTORICO").AsInteger(), 1);
        fw::EmTransacao([&] { q.ApplyUpdates(); });
        q.CommitUpdates();
        EXPECT_EQ(outra("SELECT CODIGO_CONTA_CONTABIL FROM MERIX_VEN.CONTA_CATEGORIA WHERE CODIGO_CLIENTE = 601 AND "
                        "SEQUENCIAL_CATEGORIA_PEDIDO = 2"),
                  "805");
        // The demo row already holds category 1 in company 1.
        linha(db::Value(int64_t(1)), db::Value(int64_t(1)), nulo, "1101");
        ASSERT_EQ(q.State(), db::dsBrowse);
        ui::dispatch([&] { fw::EmTransacao([&] { q.ApplyUpdates(); }); });
        EXPECT_EQ(mensagens(), "Esta Categoria de Entrada já está cadastrada.|");
        q.CancelUpdates();
    });
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_VEN.CONTA_CATEGORIA WHERE CODIGO_CLIENTE = 601"), "2");
}

TEST_F(PaginasCliente, CategoryButtonsGoThroughTheRegisteredWindow) {
    std::vector<cliente::OperacaoContaCategoria> chamadas;
    cliente::RegistraContaCategoria([&](TF_Entidade2_Cliente&, cliente::OperacaoContaCategoria o) { chamadas.push_back(o); });
    abre([&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(c.Sb_ExcluiContaCategoria->isEnabled());  // the demo row
        for (ui::TSpeedButton* b : {c.SpeedButton23, c.SpeedButton19, c.Sb_ExcluiContaCategoria})
            ui::dispatch([&] { b->Click(); });
    });
    using O = cliente::OperacaoContaCategoria;
    EXPECT_EQ(chamadas, (std::vector<O>{O::Novo, O::Altera, O::Exclui}));
}

TEST_F(PaginasCliente, AnalyticAccountIsCreatedUnderASyntheticAccountOfTheParametersType) {
    abre([&](TF_Entidade2_Cliente& c) {
        c.PageControl1->setCurrentWidget(c.TbsContabilidade);
        QApplication::processEvents();
        ASSERT_TRUE(c.Pnl_ContaAnaliticaAutomatica->isVisible());
        EXPECT_TRUE(c.Edt_ContaSintetica->isEnabled());
        struct Caso {
            const char* conta;
            const char* mensagem;
        } casos[] = {
            {"77", "Atenção! Conta não cadastrada."},
            {"1102", "Atenção! Conta cadastrada e não ativa."},
            {"1101", "Atenção! A conta não é Sintética."},
            {"4", "Atenção! O Tipo da Conta Sintética Informada \"Receitas\" não é o mesmo tipo de conta parametrizado "
                  "em Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica Automática/Cliente \"Ativo\"."},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.conta);
            ui::Messages::clearLog();
            c.Lbl_ContaAnalitica->setText("x");
            c.Edt_ContaSintetica->setText(k.conta);
            ui::dispatch([&] { c.Edt_ContaSinteticaExit(); });
            EXPECT_EQ(mensagens(), std::string(k.mensagem) + "|");
            EXPECT_TRUE(c.Lbl_ContaAnalitica->text().isEmpty());
        }
        c.Edt_ContaSintetica->setText("11");
        ui::dispatch([&] { c.Edt_ContaSinteticaExit(); });
        EXPECT_EQ(c.Lbl_ContaAnalitica->text(), "CLIENTES");
        ui::Messages::clearLog();
        ui::Messages::answer(ui::mrYes);
        ui::dispatch([&] { c.SpB_ConfirmaContaAnaliticaClick(); });
        EXPECT_EQ(mensagens(), "Deseja incluir Conta Contábil Automaticamente?|Processo realizado com sucesso.|");
        EXPECT_EQ(c.qryCliente.FieldByName("CONTA").AsString(), "11000601");
        EXPECT_FALSE(c.Edt_ContaSintetica->isEnabled());
        EXPECT_EQ(c.qryCliente.State(), db::dsEdit);
    });
    EXPECT_EQ(outra("SELECT CC.CONTA FROM MERIX_FIN.CLIENTE C, MERIX_FIS.CONTA_CONTABIL CC, "
                    "MERIX_FIS.CONTA_CONTABIL_CLIENTE L WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL "
                    "AND L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL AND C.CODIGO_CLIENTE = 601"),
              "11000601");
}

TEST_F(PaginasCliente, CertificateRefusalsAndDefaultsInTheCertificateWindow) {
    abre([&](TF_Entidade2_Cliente& c) {
        ASSERT_EQ(c.qryCND.RecordCount(), 2);
        EXPECT_EQ(c.qryCND.FieldByName("NUMERO").AsString(), "CND-2026-0412");  // newest first
        struct Passo {
            const char* campo;
            const char* valor;
            const char* mensagem;
        } passos[] = {
            {"NUMERO", "", "ATENÇÃO! É necessário informar o Número da CND, por favor verifique."},
            {"NUMERO", "CND-77", "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."},
            {"PROTOCOLO", "P-1", "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."},
        };
        double validade = 0;
        modal::Watch w([&](QWidget* janela) {
            if (janela != F_Entidade2_Cliente_CND) return;
            validade = c.qryCND.FieldByName("DATA_VALIDADE").AsFloat();
            c.qryCND.FieldByName("DATA_VALIDADE").Clear();
            for (const Passo& p : passos) {
                c.qryCND.FieldByName(p.campo).AsString(p.valor);
                ui::Messages::clearLog();
                ui::dispatch([&] { F_Entidade2_Cliente_CND->B_GravaClick(); });
                EXPECT_EQ(mensagens(), std::string(p.mensagem) + "|") << p.campo;
            }
            c.qryCND.FieldByName("DATA_VALIDADE").AsFloat(validade);
            ui::dispatch([&] { F_Entidade2_Cliente_CND->B_GravaClick(); });
        });
        ui::dispatch([&] { c.btnIncluirCND->Click(); });
        EXPECT_DOUBLE_EQ(validade, std::floor(U_MERIX::DataHoraServidor()) + 30);
    });
    EXPECT_EQ(outra("SELECT PROTOCOLO FROM MERIX_FIN.CLIENTE_CND WHERE CODIGO_CLIENTE = 601 AND NUMERO = 'CND-77'"), "P-1");
}

TEST_F(PaginasCliente, CertificateChangedOrRemovedByAnotherClerkIsReportedNotOverwritten) {
    for (const char* outraMudanca : {"UPDATE MERIX_FIN.CLIENTE_CND SET PROTOCOLO = 'OUTRO' WHERE ID_CLIENTE_CND = 1",
                                     "DELETE FROM MERIX_FIN.CLIENTE_CND WHERE ID_CLIENTE_CND = 1"}) {
        SCOPED_TRACE(outraMudanca);
        abre([&](TF_Entidade2_Cliente& c) {
            ASSERT_EQ(c.qryCND.FieldByName("ID_CLIENTE_CND").AsInteger(), 1);
            erpdb::open(path(), "BRUNO", "bruno2024demo")->exec(outraMudanca);
            c.qryCND.Edit();
            c.qryCND.FieldByName("NUMERO").AsString("MEU");
            c.qryCND.Post();
            EXPECT_THROW(fw::EmTransacao([&] { c.qryCND.ApplyUpdates(); }), std::exception);
            c.qryCND.CancelUpdates();
        });
        EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_CND WHERE NUMERO = 'MEU'"), "0");
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE_CND WHERE ID_CLIENTE_CND = 1");
        conn->exec("INSERT INTO MERIX_FIN.CLIENTE_CND VALUES (1, 601, 'CND-2026-0412', 'PROT-88120', DATE '2026-12-31')");
    }
}

TEST_F(PaginasCliente, DeletingACertificateStoresAChangedClientFirst) {
    abre([&](TF_Entidade2_Cliente& c) {
        c.qryCliente.FieldByName("OBSERVACAO").AsString("GUARDADA ANTES");
        ui::Messages::answer(ui::mrYes);
        ui::dispatch([&] { c.btnExcluiCND->Click(); });
        EXPECT_EQ(c.qryCND.RecordCount(), 1);
    });
    EXPECT_EQ(outra("SELECT OBSERVACAO FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), "GUARDADA ANTES");
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_CND WHERE CODIGO_CLIENTE = 601"), "1");
}

TEST_F(PaginasCliente, SuframaSwitchesEmptyAndLockTheRatesOnlyWhenBothAreOff) {
    abre([&](TF_Entidade2_Cliente& c) {
        c.PageControl1->setCurrentWidget(c.tabSuframa);
        QApplication::processEvents();
        ASSERT_TRUE(c.DBCheckBox7->isChecked());
        ASSERT_FALSE(c.DBCheckBox8->isChecked());
        EXPECT_TRUE(c.DBNumEdit1->isEnabled());  // the show leaves them enabled
        c.DBCheckBox7->click();
        EXPECT_TRUE(c.qryCliente.FieldByName("ALIQUOTA_PIS").IsNull());
        EXPECT_TRUE(c.qryCliente.FieldByName("ALIQUOTA_COFINS").IsNull());
        EXPECT_FALSE(c.DBNumEdit1->isEnabled());
        EXPECT_FALSE(c.DBNumEdit2->isEnabled());
        c.DBCheckBox8->click();
        EXPECT_TRUE(c.DBNumEdit1->isEnabled());
        EXPECT_TRUE(c.DBNumEdit2->isEnabled());
        EXPECT_TRUE(c.qryCliente.FieldByName("ALIQUOTA_PIS").IsNull());
    });
}

TEST_F(PaginasCliente, ContactIsWrittenWhenPostedOnceNamePhoneAndBirthdayAreThere) {
    abre([&](TF_Entidade2_Cliente& c) {
        c.PageControl1->setCurrentWidget(c.TabContatoCliente);
        QApplication::processEvents();
        db::Query& q = c.qryContatoCliente;
        ASSERT_EQ(q.RecordCount(), 1);
        ui::dispatch([&] { c.SpeedButton27->Click(); });
        ASSERT_EQ(q.State(), db::dsInsert);
        // A second blank row is not begun.
        ui::dispatch([&] { c.SpeedButton27->Click(); });
        q.FieldByName("NOME").AsString("ROBERTO ENTREGAS");
        q.FieldByName("DATA_ANIVERSARIO").AsDateTime(db::DateTime{db::encodeDate(1975, 8, 20)});
        QTest::keyClick(c.DBGrid16, Qt::Key_Down);
        EXPECT_EQ(mensagens(), "");  // no phone: refused without a word
        EXPECT_EQ(q.State(), db::dsInsert);
        EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_CONTATO WHERE CODIGO_CLIENTE = 601"), "1");
        q.FieldByName("TELEFONE").AsString("(51) 9999-0000");
        QTest::keyClick(c.DBGrid16, Qt::Key_Up);
        EXPECT_EQ(q.State(), db::dsBrowse);
        EXPECT_EQ(q.RecordCount(), 2);
        EXPECT_EQ(outra("SELECT TELEFONE FROM MERIX_FIN.CLIENTE_CONTATO WHERE NOME = 'ROBERTO ENTREGAS'"), "(51) 9999-0000");
        // A change posted by moving to another row is written too, not left for a later key.
        ui::dispatch([&] { c.SpeedButton28->Click(); });
        ASSERT_EQ(q.State(), db::dsEdit);
        q.FieldByName("E_MAIL").AsString("roberto@demo.com.br");
        q.Post();
    });
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_CONTATO WHERE CODIGO_CLIENTE = 601 AND E_MAIL = 'roberto@demo.com.br'"),
              "1");
}

TEST_F(PaginasCliente, SectionNeedsAPriceTableOfTheCompanyAndIsPostedPastTheLastColumn) {
    abre([&](TF_Entidade2_Cliente& c) {
        c.PageControl1->setCurrentWidget(c.TabSecoes);
        QApplication::processEvents();
        db::Query& q = c.Q_Secao;
        ASSERT_EQ(q.RecordCount(), 1);
        ui::dispatch([&] { c.b_add_secao->Click(); });
        ASSERT_EQ(q.State(), db::dsInsert);
        q.FieldByName("ID_SECAO_COMERCIAL").AsInteger(2);
        q.FieldByName("NUMERO_TABELA").AsString("100");  // a table of no company
        ui::dispatch([&] { c.DBGrid17ColExit(c.DBGrid17->column(3)); });
        EXPECT_EQ(mensagens(), "Tabela de Preço não cadastrada para esta empresa!|");
        EXPECT_EQ(q.State(), db::dsInsert);
        q.FieldByName("NUMERO_TABELA").AsString("800");
        ui::dispatch([&] { c.DBGrid17ColExit(c.DBGrid17->column(2)); });
        EXPECT_EQ(q.FieldByName("DESCRICAO_TABELA").AsString(), "TABELA SECOES");
        ui::dispatch([&] { c.DBGrid17ColExit(c.DBGrid17->column(3)); });
        EXPECT_EQ(q.State(), db::dsBrowse);
    });
    EXPECT_EQ(outra("SELECT SEQUENCIAL_TABELA_PRECO FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 601 "
                    "AND ID_SECAO_COMERCIAL = 2"),
              "801");
}

TEST_F(PaginasCliente, PointOfSaleSwitchOnlyAsksAndTheSaveThatTurnsItOffCancelsThePendingExports) {
    const std::string canceladas =
        "SELECT COUNT(*) FROM MERIX_PDV.TABELA_EXPORTAR_PONTO_VENDA WHERE DATA_CANCELAMENTO IS NOT NULL";
    // Integrated: the switch stays, at each attempt.
    abre([&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(c.cbExportarParaModuloPDV->isChecked());
        EXPECT_FALSE(c.edtDescontoVendaECF->isReadOnly());
        for (int i = 0; i < 2; ++i) c.cbExportarParaModuloPDV->click();
        EXPECT_EQ(mensagens(), "Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!|"
                               "Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!|");
        EXPECT_TRUE(c.cbExportarParaModuloPDV->isChecked());
        EXPECT_EQ(c.qryCliente.FieldByName("EXPORTAR_MODULO_PDV").AsInteger(), 1);
    });
    EXPECT_EQ(valor(canceladas), "0");

    conn->exec("UPDATE MERIX_PDV.TABELA_EXPORTAR_PONTO_VENDA SET SITUACAO_INTEGRACAO = 'P'");
    // Switched off: asking writes nothing; a refused save neither; the save stamps both records.
    abre([&](TF_Entidade2_Cliente& c) {
        c.cbExportarParaModuloPDV->click();
        EXPECT_EQ(mensagens(), "");
        EXPECT_EQ(c.qryCliente.FieldByName("EXPORTAR_MODULO_PDV").AsInteger(), 0);
        EXPECT_DOUBLE_EQ(c.qryCliente.FieldByName("DESCONTO_VENDA_ECF").AsFloat(), 0);
        EXPECT_TRUE(c.edtDescontoVendaECF->isReadOnly());
        EXPECT_EQ(outra(canceladas), "0");
        c.qryCliente.FieldByName("COBRAR_FRETE_VENDA").AsInteger(1);
        c.qryCliente.FieldByName("CODIGO_MODALIDADE_FRETE").AsInteger(1);
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_FALSE(gravou);
        EXPECT_EQ(outra(canceladas), "0");
        c.qryCliente.FieldByName("COBRAR_FRETE_VENDA").AsInteger(0);
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_TRUE(gravou);
    });
    EXPECT_EQ(outra(canceladas + " AND USUARIO_CANCELAMENTO = 'ANA'"), "2");
    EXPECT_EQ(outra("SELECT EXPORTAR_MODULO_PDV FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), "0");
}

TEST_F(PaginasCliente, SwitchingTheExportOffIsRefusedWhenThePointOfSaleTookTheClientInMeanwhile) {
    conn->exec("UPDATE MERIX_PDV.TABELA_EXPORTAR_PONTO_VENDA SET SITUACAO_INTEGRACAO = 'P'");
    abre([&](TF_Entidade2_Cliente& c) {
        c.cbExportarParaModuloPDV->click();
        ASSERT_EQ(c.qryCliente.FieldByName("EXPORTAR_MODULO_PDV").AsInteger(), 0);
        erpdb::open(path(), "BRUNO", "bruno2024demo")
            ->exec("UPDATE MERIX_PDV.TABELA_EXPORTAR_PONTO_VENDA SET SITUACAO_INTEGRACAO = 'I' WHERE "
                   "ID_TABELA_EXPORTAR_PONTO_VENDA = 1");
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_FALSE(gravou);
        EXPECT_EQ(mensagens(), "Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!|");
    });
    EXPECT_EQ(outra("SELECT EXPORTAR_MODULO_PDV FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), "1");
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_PDV.TABELA_EXPORTAR_PONTO_VENDA WHERE DATA_CANCELAMENTO IS NOT NULL"), "0");
}

TEST_F(PaginasCliente, AccountSearchOfAPerCompanyRowOffersThatCompanysClientAccountsAndPostsTheChoice) {
    PesquisaDoTeste pesquisa;
    int linhas = -1;
    abre([&](TF_Entidade2_Cliente& c) {
        ui::dispatch([&] { c.SpeedButton21->Click(); });
        c.Q_ParametroConta.FieldByName("CODIGO_EMPRESA").AsInteger(1);
        ui::dispatch([&] { c.DBGrid15ColExit(c.DBGrid15->column(0)); });
        c.DBGrid15->setCurrentColumn(2);
        modal::Watch w([&](QWidget* p) {
            auto* janela = qobject_cast<TF_PesquisaGlobal5*>(p);
            if (!janela) return;
            linhas = janela->Query.RecordCount();
            janela->B_OK->Click();
        });
        ui::dispatch([&] { c.DBGrid15F3(); });
        EXPECT_TRUE(w.fired());
        EXPECT_EQ(c.Q_ParametroConta.State(), db::dsBrowse);
        EXPECT_EQ(c.DBGrid15->currentIndex().column(), 0);
    });
    // Company 1's active and inactive client leaf accounts; company 2's is not offered.
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_FIS.PARAMETRO_CLIENTE WHERE CODIGO_CLIENTE = 601 AND CODIGO_EMPRESA = 1"), "1");
}

TEST_F(PaginasCliente, ExcluiOfTheGridListsAsksAndRemovesTheRowAtOnce) {
    struct Lista {
        const char* nome;
        std::function<ui::TSpeedButton*(TF_Entidade2_Cliente&)> exclui;
        std::function<db::Query&(TF_Entidade2_Cliente&)> lista;
        const char* pergunta;
        const char* conta;  // the client's rows at another workstation
    };
    const Lista listas[] = {
        {"per company", [](TF_Entidade2_Cliente& c) { return c.SpeedButton22; },
         [](TF_Entidade2_Cliente& c) -> db::Query& { return c.Q_ParametroConta; }, "Deseja excluir o registro?",
         "SELECT COUNT(*) FROM MERIX_FIS.PARAMETRO_CLIENTE WHERE CODIGO_CLIENTE = 601"},
        {"contacts", [](TF_Entidade2_Cliente& c) { return c.SpeedButton29; },
         [](TF_Entidade2_Cliente& c) -> db::Query& { return c.qryContatoCliente; }, "Deseja excluir o registro ?",
         "SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_CONTATO WHERE CODIGO_CLIENTE = 601"},
        {"sections", [](TF_Entidade2_Cliente& c) { return c.b_del_secao; },
         [](TF_Entidade2_Cliente& c) -> db::Query& { return c.Q_Secao; }, "Deseja excluir o registro ?",
         "SELECT COUNT(*) FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 601"},
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.nome);
        for (int resposta : {ui::mrNo, ui::mrYes}) {
            abre([&](TF_Entidade2_Cliente& c) {
                ASSERT_EQ(l.lista(c).RecordCount(), 1);
                ui::Messages::answer(resposta);
                ui::dispatch([&] { l.exclui(c)->Click(); });
                EXPECT_EQ(mensagens(), std::string(l.pergunta) + "|");
                EXPECT_EQ(l.lista(c).RecordCount(), resposta == ui::mrYes ? 0 : 1);
                EXPECT_FALSE(l.lista(c).UpdatesPending());
                // The per-company "Excluir" works exactly while its list has rows.
                if (l.exclui(c) == c.SpeedButton22) {
                    EXPECT_EQ(c.SpeedButton22->isEnabled(), resposta == ui::mrNo);
                }
            });
            EXPECT_EQ(outra(l.conta), resposta == ui::mrYes ? "0" : "1");
        }
    }
}

TEST_F(PaginasCliente, SectionAndPriceTableAreChosenByF3AndTheRowIsWrittenPastTheLastColumn) {
    PesquisaDoTeste pesquisa;
    abre([&](TF_Entidade2_Cliente& c) {
        // F3 on `coluna`, choosing the row whose second column is `alvo`.
        auto escolhe = [&](int coluna, const std::string& alvo) {
            c.DBGrid17->setCurrentColumn(coluna);
            modal::Watch w([&](QWidget* p) {
                auto* janela = qobject_cast<TF_PesquisaGlobal5*>(p);
                if (!janela) return;
                janela->Query.First();
                while (!janela->Query.Eof() && janela->Query.Fields(1).AsString() != alvo) janela->Query.Next();
                janela->B_OK->Click();
            });
            ui::dispatch([&] { c.DBGrid17F3(); });
            EXPECT_TRUE(w.fired());
        };
        c.PageControl1->setCurrentWidget(c.TabSecoes);
        QApplication::processEvents();
        db::Query& q = c.Q_Secao;
        ui::dispatch([&] { c.b_add_secao->Click(); });
        ASSERT_EQ(q.State(), db::dsInsert);
        escolhe(0, "2");
        EXPECT_EQ(q.FieldByName("ID_SECAO_COMERCIAL").AsInteger(), 2);
        EXPECT_EQ(q.FieldByName("DESCRICAO_SECAO").AsString(), "FRIOS");
        escolhe(2, "800");
        EXPECT_EQ(q.FieldByName("NUMERO_TABELA").AsString(), "800");
        EXPECT_EQ(q.FieldByName("DESCRICAO_TABELA").AsString(), "TABELA SECOES");
        EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 601"), "1");
        ui::dispatch([&] { c.DBGrid17ColExit(c.DBGrid17->column(3)); });
        EXPECT_EQ(q.State(), db::dsBrowse);
        EXPECT_EQ(mensagens(), "");
    });
    EXPECT_EQ(outra("SELECT SEQUENCIAL_TABELA_PRECO FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 601 "
                    "AND ID_SECAO_COMERCIAL = 2"),
              "801");
}

TEST_F(PaginasCliente, CategoryAccountWindowOffersTheCompanysAndItsBranchesAccountsAndStoresTheRow) {
    using J = TF_Entidade2ClienteContaCategoria;
    // The codes the account search offers (none chosen).
    auto oferecidas = [](J& d) {
        std::vector<std::string> contas;
        modal::Watch w([&](QWidget* janela) {
            auto* s = qobject_cast<TF_PesquisaGlobal5*>(janela);
            ASSERT_NE(s, nullptr);
            for (s->Query.First(); !s->Query.Eof(); s->Query.Next()) contas.push_back(s->Query.Fields(0).AsString());
            s->B_Cancela->Click();
        });
        d.SpeedButton2Click();
        EXPECT_TRUE(w.fired());
        return contas;
    };
    // Opens the window through `botao`; `age` works in it, which is closed afterwards.
    auto naJanela = [](ui::TSpeedButton* botao, const std::function<void(J&)>& age) {
        bool veio = false;
        modal::Watch w([&](QWidget* janela) {
            auto* j = qobject_cast<J*>(janela);
            if (!j) return;
            veio = true;
            age(*j);
            if (j->isVisible()) j->Close();
        });
        ui::dispatch([&] { botao->Click(); });
        EXPECT_TRUE(veio);
    };
    const db::Value nulo;
    abre([&](TF_Entidade2_Cliente& c) {
        naJanela(c.SpeedButton23, [&](J& d) {
            db::Query& q = *d.Dados();
            ASSERT_EQ(q.State(), db::dsInsert);
            // Company 2 is a branch of company 1: 1's search holds 2's account, not the other way.
            q.FieldByName("CODIGO_EMPRESA").AsInteger(1);
            d.DBEdit4->setText("1");
            EXPECT_EQ(oferecidas(d), (std::vector<std::string>{"1101", "1201"}));
            q.FieldByName("CODIGO_EMPRESA").AsInteger(2);
            d.DBEdit4->setText("2");
            EXPECT_EQ(oferecidas(d), (std::vector<std::string>{"1201"}));
            // A company without client accounts is told so; the search still opens.
            q.FieldByName("CODIGO_EMPRESA").AsInteger(3);
            d.DBEdit4->setText("3");
            ui::Messages::clearLog();
            EXPECT_TRUE(oferecidas(d).empty());
            EXPECT_EQ(mensagens(), "Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"|");

            // The exit takes any active account of the company or its branches.
            const struct {
                db::Value empresa;
                const char* conta;
                const char* descricao;  // null: refused
            } casos[] = {{db::Value(int64_t(1)), "1201", "CLIENTES FILIAL"},
                         {db::Value(int64_t(1)), "4101", "VENDAS A PRAZO"},
                         {nulo, "1201", "CLIENTES FILIAL"},  // the current company 1
                         {db::Value(int64_t(2)), "1101", nullptr},
                         {db::Value(int64_t(1)), "1102", nullptr},
                         {db::Value(int64_t(1)), "", ""}};
            for (const auto& k : casos) {
                SCOPED_TRACE(k.conta);
                q.FieldByName("CODIGO_EMPRESA").AsVariant(k.empresa);
                q.FieldByName("DESC_CONTA_CONTABIL").AsString("ANTERIOR");
                q.FieldByName("NUMERO_CONTA").AsString(k.conta);
                ui::Messages::clearLog();
                if (k.descricao) {
                    d.DBEdit2Exit();
                    EXPECT_EQ(mensagens(), "");
                    EXPECT_EQ(q.FieldByName("DESC_CONTA_CONTABIL").AsString(), k.descricao);
                } else {
                    EXPECT_ANY_THROW(d.DBEdit2Exit());
                    EXPECT_EQ(mensagens(),
                              "Não foi localizado conta contábil para empresa, ou não existe no Korvanti!|");
                    EXPECT_TRUE(q.FieldByName("DESC_CONTA_CONTABIL").IsNull());
                }
            }
            // The row's own checks still run on the save: the window stays open, nothing written.
            q.FieldByName("CODIGO_EMPRESA").AsInteger(1);
            q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(999);
            q.FieldByName("NUMERO_CONTA").AsString("1201");
            ui::Messages::clearLog();
            d.B_Grava->Click();
            EXPECT_EQ(mensagens(), "Categoria do pedido não cadastrada!|");
            EXPECT_TRUE(d.isVisible());
            q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(2);
            d.DBEdit1Exit();
            q.FieldByName("CODIGO_HISTORICO").AsInteger(101);
            d.DBEdit3Exit();
            EXPECT_EQ(q.FieldByName("DESC_HISTORICO").AsString(), "COMPRA DE GADO CONFORME NF");
            d.B_Grava->Click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(outra("SELECT CODIGO_CONTA_CONTABIL || '/' || ID_HISTORICO || '/' || CODIGO_EMPRESA FROM "
                        "MERIX_VEN.CONTA_CATEGORIA WHERE CODIGO_CLIENTE = 601 AND SEQUENCIAL_CATEGORIA_PEDIDO = 2"),
                  "805/1/1");
        ASSERT_TRUE(c.Q_CategoriaSaida.Locate("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(int64_t(2))));
        naJanela(c.SpeedButton19, [&](J& d) {
            db::Query& q = *d.Dados();
            q.FieldByName("CODIGO_HISTORICO").Clear();
            d.DBEdit3Exit();
            EXPECT_TRUE(q.FieldByName("DESC_HISTORICO").IsNull());
            d.B_Grava->Click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(outra("SELECT ID_HISTORICO FROM MERIX_VEN.CONTA_CATEGORIA WHERE CODIGO_CLIENTE = 601 AND "
                        "SEQUENCIAL_CATEGORIA_PEDIDO = 2"),
                  "<null>");
        ASSERT_TRUE(c.Q_CategoriaSaida.Locate("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(int64_t(2))));
        ui::Messages::answer(ui::IDYES);
        ui::dispatch([&] { c.Sb_ExcluiContaCategoria->Click(); });
        EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_VEN.CONTA_CATEGORIA WHERE CODIGO_CLIENTE = 601 AND "
                        "SEQUENCIAL_CATEGORIA_PEDIDO = 2"),
                  "0");
    });
}

// A company takes one account per client: a second row for a company the list has, or one another
// workstation gave the client since the list was read, is refused and stores nothing.
TEST_F(PaginasCliente, ACompanyTakesOneAccountAlsoWhenAnotherWorkstationGaveItOne) {
    const std::string contagem =
        "SELECT COUNT(*) FROM MERIX_FIS.PARAMETRO_CLIENTE WHERE CODIGO_CLIENTE = 601 AND CODIGO_EMPRESA = 1";
    for (bool daOutra : {false, true}) {
        SCOPED_TRACE(daOutra ? "stored meanwhile by another workstation" : "listed");
        conn->exec("DELETE FROM MERIX_FIS.PARAMETRO_CLIENTE WHERE CODIGO_CLIENTE = 601");
        const std::string linha =
            "INSERT INTO MERIX_FIS.PARAMETRO_CLIENTE (ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA, "
            "CODIGO_CONTA_CONTABIL) VALUES (97001, 601, 1, 803)";
        if (!daOutra) conn->exec(linha);
        abre([&](TF_Entidade2_Cliente& c) {
            if (daOutra) erpdb::open(path(), "BRUNO", "bruno2024demo")->exec(linha);
            ui::dispatch([&] { c.SpeedButton21->Click(); });
            ASSERT_EQ(c.Q_ParametroConta.State(), db::dsInsert);
            c.Q_ParametroConta.FieldByName("CODIGO_EMPRESA").AsInteger(1);
            ui::dispatch([&] { c.DBGrid15ColExit(c.DBGrid15->column(0)); });
            c.Q_ParametroConta.FieldByName("CONTA").AsString("1101");
            ui::dispatch([&] { c.DBGrid15ColExit(c.DBGrid15->column(2)); });
            EXPECT_EQ(mensagens(), "Já existe conta contábil informada para esta empresa!|");
            EXPECT_EQ(c.Q_ParametroConta.State(), db::dsInsert);  // what was typed stays to be mended
            c.Q_ParametroConta.Cancel();
        });
        EXPECT_EQ(outra(contagem), "1");
    }
}

// A contact or section typed whole in its grid and not yet posted is written when the window is
// left, not lost with it; an incomplete one goes; a refused one keeps the window open.
TEST_F(PaginasCliente, ARowTypedWholeInAGridIsWrittenWhenTheWindowIsLeft) {
    struct Caso {
        const char* nome;
        bool contato;
        std::function<void(db::Query&)> digita;
        bool fica;               // the window stays open
        const char* leitura;
        const char* esperado;
    };
    const Caso casos[] = {
        {"a whole contact", true,
         [](db::Query& q) {
             q.FieldByName("NOME").AsString("CARLA FATURAMENTO");
             q.FieldByName("DATA_ANIVERSARIO").AsDateTime(db::DateTime{db::encodeDate(1980, 3, 1)});
             q.FieldByName("TELEFONE").AsString("(51) 3030-1010");
         },
         false, "SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_CONTATO WHERE NOME = 'CARLA FATURAMENTO'", "1"},
        {"a contact without phone", true,
         [](db::Query& q) {
             q.FieldByName("NOME").AsString("SEM FONE");
             q.FieldByName("DATA_ANIVERSARIO").AsDateTime(db::DateTime{db::encodeDate(1980, 3, 1)});
         },
         false, "SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_CONTATO WHERE NOME = 'SEM FONE'", "0"},
        {"a whole section", false,
         [](db::Query& q) {
             q.FieldByName("ID_SECAO_COMERCIAL").AsInteger(2);
             q.FieldByName("NUMERO_TABELA").AsString("800");
         },
         false, "SELECT COUNT(*) FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 601 AND ID_SECAO_COMERCIAL = 2",
         "1"},
        {"a section whose table the company has not", false,
         [](db::Query& q) {
             q.FieldByName("ID_SECAO_COMERCIAL").AsInteger(2);
             q.FieldByName("NUMERO_TABELA").AsString("100");
         },
         true, "SELECT COUNT(*) FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 601 AND ID_SECAO_COMERCIAL = 2",
         "0"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        conn->exec("DELETE FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 601 AND ID_SECAO_COMERCIAL = 2");
        ui::Messages::script();
        abre([&](TF_Entidade2_Cliente& c) {
            c.PageControl1->setCurrentWidget(k.contato ? c.TabContatoCliente : c.TabSecoes);
            QApplication::processEvents();
            db::Query& q = k.contato ? c.qryContatoCliente : c.Q_Secao;
            ui::dispatch([&] { (k.contato ? c.SpeedButton27 : c.b_add_secao)->Click(); });
            ASSERT_EQ(q.State(), db::dsInsert);
            k.digita(q);
            ui::Messages::answer(ui::IDNO);  // "Deseja gravar os dados?", should the client be asked about
            ui::dispatch([&] { c.B_Sair->Click(); });
            QApplication::processEvents();
            EXPECT_EQ(c.isVisible(), k.fica);
            if (c.isVisible() && entidade::Editando(q)) q.Cancel();
        });
        EXPECT_EQ(outra(k.leitura), k.esperado);
    }
}
