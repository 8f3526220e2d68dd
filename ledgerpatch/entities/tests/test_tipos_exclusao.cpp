// Removing a kind from an entity through the detail window's kind group: when "Excluir" may be
// pressed, and what a removal leaves behind for another workstation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include <string>

#include "framework/U_Erro.h"
#include "framework/tests/BasesFixture.h"
#include "framework/tests/Caminhada.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/ui/Messages.h"

namespace {

// Puts the message boxes under script control for each test, so a question raised by a click is
// answered from a queue instead of waiting for a person, and registers the windows of the kinds
// that the detail window works with.
class TiposExclusao : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
        entidade::RegistraJanelasTipos();
    }
    // Undone in reverse order: the scripting ends before the base fixture takes down what it set
    // up.
    void TearDown() override {
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
};

using D = TF_Entidade2_Detalhe;

// Each case selects one kind and compares the two buttons: editing is offered in all of them,
// removal only where exclui says so. Origin, dismissal, a missing kind and an inactive entity each
// block it on their own.
TEST_F(TiposExclusao, ExcluirIsOfferedOnlyForAKindTheActiveEntityHasAndMayLose) {
    struct Caso {
        const char* nome;
        double entidade;
        const char* preparo;  // run before the window opens; "" for none
        // A pointer to member, because each case opens its own window and the button exists only
        // once that window does.
        QRadioButton* D::*opcao;
        bool exclui;
    };
    const Caso casos[] = {
        {"a client of this desk's origin", 1001, "", &D::rbCliente, true},
        {"a client that came from elsewhere", 1001, "UPDATE MERIX_FIN.CLIENTE SET ORIGEM = 'W' WHERE ID_ENTIDADE = 1001",
         &D::rbCliente, false},
        {"a kind the entity does not have", 1001, "", &D::rbFornecedor, false},
        {"an employee still employed", 1007, "", &D::rbFuncionario, true},
        {"an employee whose first row is a dismissal",
         1007, "UPDATE MERIX_RH.FUNCIONARIO SET DATA_DEMISSAO = DATE '2024-01-31' WHERE ID_ENTIDADE = 1007",
         &D::rbFuncionario, false},
        {"an inactive entity's own kind", 1004, "UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1004",
         &D::rbFornecedor, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Must run before the window opens, so that the detail loads the entity in the changed
        // state.
        if (*c.preparo) conn->exec(c.preparo);
        {
            // The inner block closes the window before the rows are set back.
            Detalhe x(c.entidade, false);
            QRadioButton* r = x.d->*c.opcao;
            ASSERT_TRUE(r->isEnabled());
            walk::marca(r);
            ASSERT_TRUE(r->isChecked());
            EXPECT_TRUE(x.d->bbEditTipoEntidade->isEnabled());
            EXPECT_EQ(x.d->bbDelTipoEntidade->isEnabled(), c.exclui);
        }
        // These three resets run after each case, whichever one it was, so the next starts with a
        // client of origin 'C', an active employee row without dismissal and an active entity
        // 1004.
        conn->exec("UPDATE MERIX_FIN.CLIENTE SET ORIGEM = 'C' WHERE ID_ENTIDADE = 1001");
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET DATA_DEMISSAO = NULL WHERE ID_ENTIDADE = 1007 AND SITUACAO = 'A'");
        conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 1004");
    }
}

TEST_F(TiposExclusao, AnInactiveEntityOffersOnlyTheKindsItHas) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1004");
    Detalhe x(1004, false);
    // Goes through the window's own table of kinds, so a kind added there is checked as well: each
    // option except rbFornecedor must be disabled for the inactive supplier.
    for (size_t i = 0; i < x.d->Tipos.size(); ++i) {
        SCOPED_TRACE(x.d->Tipos[i].opcao->objectName().toStdString());
        EXPECT_EQ(x.d->Tipos[i].opcao->isEnabled(), x.d->Tipos[i].opcao == x.d->rbFornecedor);
    }
}

// The supplier kind removed from supplier 1004: "Não" keeps everything; "Sim" takes the supplier
// row and the kind's relation away, which the other workstation sees at once.
TEST_F(TiposExclusao, RemovingTheSupplierKindAsksAndThenTakesItsRowAndRelation) {
    // Counts the supplier row and its relation in one text: "1/1" while both exist, "0/0" when
    // both are gone. A removal that took only one of them would show up as "1/0" or "0/1".
    const std::string restam =
        "SELECT (SELECT COUNT(*) FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1004) || '/' || "
        "(SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R, MERIX_VEN.TIPO_ENTIDADE T "
        "WHERE R.ID_ENTIDADE = 1004 AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 3) FROM DUAL";
    // Client 601's information names supplier 1 in the demo: gone here, so nothing names it.
    conn->exec("DELETE FROM MERIX_FIN.CLIENTE_FORNECEDOR WHERE CODIGO_FORNECEDOR = 1");
    // A second connection sees only committed data, so the counts read through it show what the
    // removal really stored, not what the window's own session holds.
    auto outra = walk::outraEstacao(path());
    ASSERT_EQ(walk::le(outra, restam).asString(), "1/1");
    Detalhe x(1004, false);
    walk::marca(x.d->rbFornecedor);
    ASSERT_TRUE(x.d->bbDelTipoEntidade->isEnabled());

    ui::Messages::clearLog();
    // Each answer is queued before its click, since the question is asked while the click is being
    // handled.
    ui::Messages::answer(ui::IDNO);
    walk::clica(x.d->bbDelTipoEntidade);
    // Stops here if no question was asked, because the next line reads the last entry of the log.
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ultimaMensagem(), "Deseja excluir os dados de fornecedor?");
    EXPECT_EQ(walk::le(outra, restam).asString(), "1/1");
    EXPECT_TRUE(x.d->cbFornecedor->isChecked());

    ui::Messages::answer(ui::IDYES);
    walk::clica(x.d->bbDelTipoEntidade);
    EXPECT_EQ(walk::le(outra, restam).asString(), "0/0");
    // The open window must follow the removal without being reopened: the kind's box is cleared,
    // and with the kind gone there is nothing left to remove.
    EXPECT_FALSE(x.d->cbFornecedor->isChecked());
    EXPECT_FALSE(x.d->bbDelTipoEntidade->isEnabled());
}

// A client that orders name keeps its kind: the refusal reaches the clerk and nothing is removed,
// neither the client row nor its relation.
TEST_F(TiposExclusao, AClientThatOrdersNameKeepsItsKind) {
    // Same form as for the supplier: client row, then relation. "1/1" at the end also shows that a
    // refused deletion of the client does not leave the relation already removed.
    const std::string restam =
        "SELECT (SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1001) || '/' || "
        "(SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R, MERIX_VEN.TIPO_ENTIDADE T "
        "WHERE R.ID_ENTIDADE = 1001 AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 1) FROM DUAL";
    Detalhe x(1001, false);
    walk::marca(x.d->rbCliente);
    // Removal is offered here; the dependent orders come to light only when it is tried.
    ASSERT_TRUE(x.d->bbDelTipoEntidade->isEnabled());
    ui::Messages::clearLog();
    ui::Messages::answer(ui::IDYES);
    std::string tela, tecnica;
    // The refusal arrives in a modal error window, not in the message log, so a watcher has to be
    // in place before the click. It copies both texts and closes the window, which lets the click
    // return.
    walk::Modal erro([&](QWidget* w) {
        auto* e = qobject_cast<TF_Erro*>(w);
        ASSERT_NE(e, nullptr);
        tela = e->Memo1->toPlainText().toStdString();
        // Used only as extra output when the comparison of the clerk's text fails.
        tecnica = e->sMensagemTecnica;
        e->setModalResult(ui::mrOk);
    });
    walk::clica(x.d->bbDelTipoEntidade);
    EXPECT_TRUE(erro.viu());
    EXPECT_EQ(tela, "Registro possui dependentes e não pode ser excluído.") << tecnica;
    EXPECT_EQ(walk::le(walk::outraEstacao(path()), restam).asString(), "1/1");
    EXPECT_TRUE(x.d->cbCliente->isChecked());
}

}  // namespace

namespace {

// A carrier or supplier that a document names keeps its kind, with a message naming the document;
// a document another workstation stored while the window was open counts as well.
TEST_F(TiposExclusao, ACarrierOrSupplierThatADocumentNamesKeepsItsKind) {
    // One attempt at a removal: whose kind, what the other desk writes in the meantime, and the
    // message and counts expected afterwards. A null mensagem means that the removal goes through.
    struct Caso {
        const char* nome;
        double entidade;
        QRadioButton* D::*opcao;
        const char* outraEstacao;  // written by the other desk after the window opened; "" for none
        const char* mensagem;      // nullptr: removed
        const char* restam;        // the kind's row and relation, as the other desk counts them
        const char* esperado;
    };
    // Carrier row and relation of entity 1008, whose carrier number is 40, the one the order
    // update below uses.
    const char* const transportadora40 =
        "SELECT (SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 1008) || '/' || "
        "(SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R, MERIX_VEN.TIPO_ENTIDADE T WHERE R.ID_ENTIDADE = 1008 "
        "AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 4) FROM DUAL";
    // The order of the cases matters because their writes stay. The last case takes carrier 40 off
    // order 13051 again, where the second put it, and then really removes the carrier, so no case
    // for 1008 can follow it. In the fourth, client 601 still names the supplier, yet the entry
    // invoice is the document expected in the message.
    const Caso casos[] = {
        {"a carrier its invoices name", 1003, &D::rbTransportadora, "",
         "Esta transportadora não pode ser excluída: a nota fiscal de saída 501 a utiliza.",
         "SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 1003", "1"},
        {"a carrier an order names since the window opened", 1008, &D::rbTransportadora,
         "UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_TRANSPORTADORA = 40 WHERE NUMERO_PEDIDO = 13051",
         "Esta transportadora não pode ser excluída: o pedido 13051 a utiliza.", transportadora40, "1/1"},
        {"a supplier a client's information names", 1004, &D::rbFornecedor, "",
         "Este fornecedor não pode ser excluído: o cliente 601 o utiliza.",
         "SELECT COUNT(*) FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1004", "1"},
        {"a supplier an entry invoice names since the window opened", 1004, &D::rbFornecedor,
         "INSERT INTO MERIX_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_FORNECEDOR) VALUES (99001, 7001, 1)",
         "Este fornecedor não pode ser excluído: a nota fiscal de entrada 7001 o utiliza.",
         "SELECT COUNT(*) FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1004", "1"},
        {"a carrier no document names", 1008, &D::rbTransportadora,
         "UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_TRANSPORTADORA = NULL WHERE NUMERO_PEDIDO = 13051", nullptr,
         transportadora40, "0/0"},
    };
    auto outra = walk::outraEstacao(path());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Detalhe x(c.entidade, false);
        QRadioButton* r = x.d->*c.opcao;
        walk::marca(r);
        ASSERT_TRUE(x.d->bbDelTipoEntidade->isEnabled());
        // Written after the window has loaded and the button is enabled, so the removal has to
        // look for documents at the moment of the click and cannot rely on what was read on
        // opening.
        if (*c.outraEstacao) outra->exec(c.outraEstacao);
        ui::Messages::clearLog();
        ui::Messages::answer(ui::IDYES);
        walk::clica(x.d->bbDelTipoEntidade);
        // After a refusal the last message names the document. After a removal it is still the
        // question, which also shows that no further message followed it.
        EXPECT_EQ(ultimaMensagem(), c.mensagem ? c.mensagem : "Deseja excluir os dados de transportadora?");
        EXPECT_EQ(walk::le(outra, c.restam).asString(), c.esperado);
        // The cases use just these two kinds, so any button other than rbFornecedor is taken as
        // the carrier; a case for a third kind needs its own mapping here.
        EXPECT_EQ(x.d->PossuiTipo(c.opcao == &D::rbFornecedor ? D::Fornecedor : D::Transportadora), c.mensagem != nullptr);
    }
}

}  // namespace
