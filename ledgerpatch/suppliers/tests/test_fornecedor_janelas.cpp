// The supplier's and carrier's sub-windows over the demo database: saving through their own
// queries with the constraint texts, the add-all links, the ledger-account checks, the payee of a
// bank account, and the windows bound to their opener's queries.
#include <gtest/gtest.h>

#include <QApplication>

#include "ledgerpatch/suppliers/U_Entidade2_FornecedorArmazemDetalhe.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_ContasBancarias.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Conta_Categoria.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Grupo.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Material.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Ocorrencia.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Seguro.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Serie.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/ui/Dispatch.h"

namespace {

// The supplier window as the sub-windows see it: supplier 1 of the demo, and what it was asked.
class FornecedorDeTeste : public entidade::IJanelaFornecedor {
public:
    // The group query is a member, so it exists before this body runs and opens with the
    // supplier's links already readable. It needs a live database, so an instance can't be built
    // before the base fixture has set one up.
    FornecedorDeTeste() {
        grupos.SQL.Add("SELECT * FROM MERIX_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 1");
        grupos.Open();
    }
    // Must stay the same supplier as the one in the WHERE clause above, or the sub-windows would
    // work on one supplier and refresh the links of another.
    double CodigoFornecedorAtual() override { return 1; }
    db::Query& qryGrupoFornecedor() override { return grupos; }
    // Each refresh request is kept as text, so a test can compare the whole list and catch a
    // missing, repeated or wrong call. Family 20 and group 2 of supplier 1 leave "grupo 1/20/2".
    void AtualizaGridFamiliaGrupo(int f, int fa, int g) override {
        chamadas.push_back("grupo " + std::to_string(f) + "/" + std::to_string(fa) + "/" + std::to_string(g));
    }
    void AtualizaGridMaterial(int f, double m) override {
        // The cast to int keeps the text short: std::to_string on the double 2.0 would give
        // "2.000000" instead of "2".
        chamadas.push_back("material " + std::to_string(f) + "/" + std::to_string(int(m)));
    }
    void AtualizaGridContabilidade(double f) override { chamadas.push_back("conta " + std::to_string(int(f))); }
    db::Query grupos{"Data_Base"};
    std::vector<std::string> chamadas;
};

class TransportadoraDeTeste : public entidade::IJanelaTransportadora {
public:
    bool UtilizaSerieForaEstado() override { return usa; }
    // Left false, this makes the series window treat the out-of-state series as unused; the last
    // test relies on that default.
    bool usa = false;
};

class JanelasFornecedor : public EntidadesBase {
protected:
    // The base comes first because building the opener opens a query. Messages are scripted before
    // any window exists, so every box a test causes lands in the log.
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
        proprio = std::make_unique<FornecedorDeTeste>();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the opener and its open query go before the
        // base takes down what they rest on.
        proprio.reset();
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
    // Saves and tells whether it went through; a refusal leaves its box in the log.
    template <class J>
    static bool salva(J& janela) {
        // The two EAbort types live in different namespaces and are caught separately; either one
        // counts as a refusal. Any other exception passes through and fails the test, so a real
        // error is not mistaken for a refused save.
        try {
            return janela.Salva();
        } catch (const db::EAbort&) {
            return false;
        } catch (const ui::EAbort&) {
            return false;
        }
    }
    // Made once the database is up.
    std::unique_ptr<FornecedorDeTeste> proprio;
    // Valid only between SetUp and TearDown, since it dereferences the pointer those two fill and
    // clear.
    FornecedorDeTeste& fornecedor() { return *proprio; }
};

TEST_F(JanelasFornecedor, GroupLinkIsSavedOnceAndADuplicateKeepsTheRowInEdit) {
    TF_Entidade2_Fornecedor_Grupo w(nullptr, fornecedor());
    // With -1 for family and group and true at the end, the window starts a row that has its
    // supplier filled in and its family still null.
    w.PreparaDetalhe(1, -1, -1, true);
    db::Query& q = w.qryGrupoFornecedor;
    EXPECT_EQ(q.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 1);
    EXPECT_TRUE(q.FieldByName("CODIGO_FAMILIA").IsNull());
    EXPECT_TRUE(w.lbFamilia->text().isEmpty());
    // The fields are set directly and no exit handler is called, so the two labels have to follow
    // the field changes by themselves.
    q.FieldByName("CODIGO_FAMILIA").AsInteger(20);
    q.FieldByName("CODIGO_GRUPO").AsInteger(2);
    EXPECT_EQ(w.lbFamilia->text(), "MIUDOS CONGELADOS");
    EXPECT_EQ(w.lbGrupo->text(), "LINGUAS");
    ASSERT_TRUE(salva(w));
    // Comparing the whole vector proves that one save asks the opener for exactly one refresh,
    // carrying the keys just saved.
    EXPECT_EQ(fornecedor().chamadas, std::vector<std::string>{"grupo 1/20/2"});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 1 AND CODIGO_FAMILIA = 20"),
              "1");

    // The same link again; a family that does not exist is still sent (the label stays empty).
    w.PreparaDetalhe(1, -1, -1, true);
    // Supplier 1 already holds link 10/1, so this save has to be refused. The reference q still
    // serves, because PreparaDetalhe reuses the window's own query.
    q.FieldByName("CODIGO_FAMILIA").AsInteger(10);
    q.FieldByName("CODIGO_GRUPO").AsInteger(1);
    EXPECT_FALSE(salva(w));
    EXPECT_EQ(ultimaMensagem(), "Esta família e este grupo de materiais já estão cadastrados.");
    EXPECT_EQ(q.State(), db::dsEdit);
    q.FieldByName("CODIGO_FAMILIA").AsInteger(99);
    EXPECT_TRUE(w.lbFamilia->text().isEmpty());
}

TEST_F(JanelasFornecedor, AddAllLinksWhatTheFamilyAndGroupSay) {
    struct Caso {
        double familia, grupo;
        int resposta;           // to the question, if one is asked
        const char* pergunta;   // empty: none
        const char* vinculos;   // links of supplier 1 afterwards, family/group
    };
    // Zero means all: 20 with 0 takes every active group of family 20, and 0 with 0 takes every
    // family; both ask first. A full pair such as 20/2 is linked without a question, and -3 links
    // nothing and asks nothing. Links already held, such as 10/1, must not appear twice.
    const Caso casos[] = {
        {-3, 0, 0, "", "10/1 10/2"},
        {20, 2, 0, "", "10/1 10/2 20/2"},
        {20, 0, ui::IDYES, "Deseja incluir todos os registros da familia \"MIUDOS CONGELADOS\" ?", "10/1 10/2 20/1 20/2"},
        {0, 0, ui::IDNO, "Deseja incluir todas as familias e grupos ?", "10/1 10/2"},
        // Inactive groups are never linked.
        {0, 0, ui::IDYES, "Deseja incluir todas as familias e grupos ?", "10/1 10/2 20/1 20/2"},
    };
    for (const Caso& c : casos) {
        // Puts supplier 1 back to 10/1 and 10/2 before each case, so no expected list depends on
        // what the case before it added.
        conn->exec("DELETE FROM MERIX_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 1 AND CODIGO_FAMILIA = 20");
        // Closed on purpose: finding the query active after the click then proves that the window
        // opened it again.
        fornecedor().grupos.Close();
        TF_Entidade2_Fornecedor_Grupo_Adiciona w(nullptr, fornecedor());
        w.neditFamilia->setValue(c.familia);
        // The family's handlers are run by hand, and the group is set only after them, so nothing
        // they do to the group can replace the value under test.
        w.neditFamiliaChange();
        w.neditFamiliaExit();
        w.neditGrupo->setValue(c.grupo);
        ui::Messages::clearLog();
        // The answer has to be in place before the click, because the question is asked inside it.
        // Cases without a question supply none.
        if (*c.pergunta) ui::Messages::answer(c.resposta);
        w.SpeedButton2Click();
        // The window closes with mrOk even when the clerk answers no or nothing is linked.
        EXPECT_EQ(w.ModalResult(), ui::mrOk);
        EXPECT_EQ(ui::Messages::log().empty() ? std::string() : ultimaMensagem(), c.pergunta) << c.familia;
        EXPECT_TRUE(fornecedor().grupos.Active()) << "the supplier's group grid is read again";
        std::string vinculos;
        auto cur = conn->execute(
            "SELECT CODIGO_FAMILIA || '/' || CODIGO_GRUPO FROM MERIX_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 1 "
            "ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO");
        while (cur->next()) vinculos += (vinculos.empty() ? "" : " ") + cur->value(0).asString();
        EXPECT_EQ(vinculos, c.vinculos) << c.familia << "/" << c.grupo;
    }
}

TEST_F(JanelasFornecedor, MaterialFillsTheSuppliersCodeAndRefusesATwin) {
    TF_Entidade2_Fornecedor_Material w(nullptr, fornecedor());
    w.PreparaDetalhe(1, 10, 1, -1, true);
    db::Query& q = w.qryFornecimento;
    q.FieldByName("CODIGO_MATERIAL").AsInteger(2);
    // Leaving the field with only the material chosen takes the material's own code, 2, as the
    // supplier's code. The second exit below must keep the typed SG-DI-07 instead of putting 2
    // back.
    w.CamposExit();
    EXPECT_EQ(w.lbDescricao->text(), "CARNE BOVINA DIANTEIRO");
    EXPECT_EQ(q.FieldByName("CODIGO_MATERIAL_FORNECEDOR").AsString(), "2");
    q.FieldByName("CODIGO_MATERIAL_FORNECEDOR").AsString("SG-DI-07");
    w.CamposExit();
    EXPECT_EQ(q.FieldByName("CODIGO_MATERIAL_FORNECEDOR").AsString(), "SG-DI-07");
    ASSERT_TRUE(salva(w));
    EXPECT_EQ(fornecedor().chamadas, std::vector<std::string>{"material 1/2"});

    w.PreparaDetalhe(1, 10, 1, -1, true);
    // Material 1 is already supplied by this supplier, so the save is refused even though the
    // supplier's code was not typed.
    q.FieldByName("CODIGO_MATERIAL").AsInteger(1);
    EXPECT_FALSE(salva(w));
    EXPECT_EQ(ultimaMensagem(), "Este material já está cadastrado.");
}

TEST_F(JanelasFornecedor, AccountByCategoryChecksTheAccountCompanyAndCategory) {
    struct Caso {
        const char* conta;
        db::Value empresa;
        double categoria;
        const char* historico;
        const char* mensagem;  // empty: saved
    };
    // The rows together show the order of the checks. Account 2101 with no company passes the
    // account check, so category 3 is what stops it; with category 1 it gets as far as the unknown
    // history 999. The same 2101 under company 3 gets the text for an unregistered account.
    const Caso casos[] = {
        {"", {}, 1, "", "A conta contábil deve ser informada!"},
        {"2301", {}, 1, "", "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
        {"2102", {}, 1, "", "Conta Contábil informada está desativada!!"},
        {"2", {}, 1, "", "Conta Contábil informada não é de último nível!!"},
        {"2101", db::Value(int64_t(3)), 1, "",
         "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
        {"2101", {}, 3, "", "A categoria informada não está ativa!"},
        {"2101", {}, 1, "999", "Histórico informado não está cadastrado!"},
        // A branch's account belongs to the company it reports to; the current company (1) stands
        // in for an empty one.
        {"2201", {}, 1, "101", ""},
    };
    for (const Caso& c : casos) {
        // A new window for each case keeps a refused row from being carried into the next one.
        TF_Entidade2_Fornecedor_Conta_Categoria w(nullptr, fornecedor());
        w.PreparaDetalhe(1, 0, true);
        db::Query& q = w.qryContaCategoria;
        q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat(c.categoria);
        q.FieldByName("NUMERO_CONTA").AsString(c.conta);
        q.FieldByName("CODIGO_EMPRESA").AsVariant(c.empresa);
        q.FieldByName("CODIGO_HISTORICO").AsString(c.historico);
        ui::Messages::clearLog();
        const bool salvo = salva(w);
        // An empty message has '\0' as its first character, so the expression is true exactly for
        // the cases that should save.
        EXPECT_EQ(salvo, !*c.mensagem) << c.conta;
        if (*c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem) << c.conta;
            EXPECT_EQ(q.State(), db::dsInsert) << "the new row stays as typed";
        }
    }
    // Only the last case is saved. The clerk typed account 2201 and history 101, but the row
    // stores their keys, 4 and 1.
    EXPECT_EQ(valor("SELECT CODIGO_CONTA_CONTABIL || '/' || ID_HISTORICO FROM MERIX_MAT.CONTA_CATEGORIA "
                    "WHERE CODIGO_FORNECEDOR = 1"),
              "4/1");
}

TEST_F(JanelasFornecedor, PayeeCopiesTheSuppliersDataAndLeavesWithItsBox) {
    db::Query contas("Data_Base");
    // CODIGO_FORNECEDOR is a null column made up by the query, so the link to the supplier lives
    // only in this row while it is edited. The outer join keeps accounts whose bank is not found.
    contas.SQL.Add(
        "SELECT C.*, CAST(NULL AS NUMBER) CODIGO_FORNECEDOR, B.NOME NOME_BANCO FROM MERIX_FIN.CONTA_CORRENTE_ENTIDADE "
        "C, MERIX_FIN.BANCO B WHERE B.CODIGO_BANCO(+) = C.CODIGO_BANCO AND C.ID_ENTIDADE = 1004");
    contas.CachedUpdates = true;
    contas.RequestLive = true;
    contas.Open();
    contas.Insert();
    // Both fields are set before FormShow, which reads them to choose the CPF label and mask for a
    // natural person (F) and to lock the person type for a third-party payee.
    contas.FieldByName("BENEFICIARIO_TERCEIRO").AsString("1");
    contas.FieldByName("TIPO_PESSOA_FAVORECIDO").AsString("F");
    TF_Entidade2_Fornecedor_ContasBancarias w;
    w.MainTable = &contas;
    w.FormShow();
    EXPECT_EQ(w.Label9->text(), "CPF");
    EXPECT_EQ(contas.FieldByName("CNPJ_CPF_FAVORECIDO").EditMask, "999.999.999-99");
    EXPECT_FALSE(w.rdgTipo->isEnabled());

    contas.FieldByName("CODIGO_FORNECEDOR").AsInteger(1);
    // A deliberately different digit: it must become the supplier's 4, which shows that the copy
    // overwrites what was there.
    contas.FieldByName("DIGITO_AGENCIA").AsString("9");
    w.edtFavorecidoExit();
    EXPECT_EQ(contas.FieldByName("NOME").AsString(), "FRIGORIFICO SERRA GAUCHA LTDA");
    EXPECT_EQ(contas.FieldByName("CONTA").AsString(), "0600123");
    EXPECT_EQ(contas.FieldByName("DIGITO_AGENCIA").AsString(), "4");
    EXPECT_EQ(contas.FieldByName("NOME_BANCO").AsString(), "BANRISUL");

    // An inactive supplier clears the payee and its bank data.
    contas.FieldByName("CODIGO_FORNECEDOR").AsInteger(3);
    EXPECT_THROW(w.edtFavorecidoExit(), ui::EAbort);
    EXPECT_EQ(ultimaMensagem(), "Favorecido inválido, ou não ativo no Sistema!");
    EXPECT_TRUE(contas.FieldByName("CONTA").IsNull());

    // Unticking the box takes the copied payee's data away with the link.
    contas.FieldByName("CODIGO_FORNECEDOR").AsInteger(1);
    w.edtFavorecidoExit();
    // No handler is called here; the change of the field alone has to clear the copied data and
    // unlock the person type.
    contas.FieldByName("BENEFICIARIO_TERCEIRO").AsString("0");
    EXPECT_TRUE(contas.FieldByName("CODIGO_FORNECEDOR").IsNull());
    EXPECT_TRUE(contas.FieldByName("NOME").IsNull());
    EXPECT_TRUE(contas.FieldByName("CONTA").IsNull());
    EXPECT_TRUE(w.rdgTipo->isEnabled());

    // Showing an own account keeps what it holds.
    contas.Cancel();
    contas.CancelUpdates();
    contas.Close();
    contas.Open();
    contas.Edit();
    w.FormShow();
    EXPECT_EQ(contas.FieldByName("CONTA").AsString(), "0600123");
}

TEST_F(JanelasFornecedor, WarehousePostalCodeAndUnitFollowTheTables) {
    // The lookup goes from the postal code to its city through code 1, so both rows are needed
    // before the field is left.
    conn->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (1, 1, 'LAJEADO', 'RS')");
    conn->exec("INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('95900-970', 'RUA BENTO ROSA', 1)");
    db::Query armazens("Data_Base");
    armazens.SQL.Add(
        "SELECT A.*, F.RAZAO_SOCIAL FROM MERIX_MAT.ARMAZEM A, MERIX_MAT.FORNECEDOR F "
        "WHERE F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR");
    armazens.CachedUpdates = true;
    armazens.RequestLive = true;
    armazens.Open();
    armazens.Edit();
    TF_Entidade2_FornecedorArmazemDetalhe w;
    w.MainTable = &armazens;
    w.DS->setDataSet(&armazens);
    // An address is typed first, so the check below shows that the postal code's street replaces
    // it.
    armazens.FieldByName("ENDERECO").AsString("ESTRADA VELHA");
    armazens.FieldByName("CEP").AsString("95900-970");
    w.dbdtCEPExit();
    EXPECT_EQ(armazens.FieldByName("ENDERECO").AsString(), "RUA BENTO ROSA");
    EXPECT_EQ(armazens.FieldByName("CIDADE").AsString(), "LAJEADO");
    // A code that is not in the table must not leave the former address's state behind.
    armazens.FieldByName("CEP").AsString("00000-000");
    w.dbdtCEPExit();
    EXPECT_TRUE(armazens.FieldByName("ESTADO").IsNull());

    // A known unit is normalised to the table's spelling, kg to KG, while an unknown one is
    // emptied.
    for (auto [digitada, fica] : {std::pair{"kg", "KG"}, std::pair{"XYZ", ""}}) {
        armazens.FieldByName("UNIDADE_MEDIDA").AsString(digitada);
        w.dbdtUnidadeExit();
        EXPECT_EQ(armazens.FieldByName("UNIDADE_MEDIDA").AsString(), fica) << digitada;
    }
}

TEST_F(JanelasFornecedor, OccurrenceTextIsLockedOnceRead) {
    db::Query ocorrencias("Data_Base");
    ocorrencias.SQL.Add("SELECT * FROM MERIX_MAT.OCORRENCIA_FORNECEDOR ORDER BY ID_OCORRENCIA_FORNECEDOR");
    ocorrencias.CachedUpdates = true;
    ocorrencias.RequestLive = true;
    ocorrencias.Open();
    TF_Entidade2_Fornecedor_Ocorrencia w;
    w.MainTable = &ocorrencias;
    // The first occurrence is expected to be read and the second unread. One window shows both in
    // turn, so FormShow has to unlock the text again as well as lock it.
    for (bool lida : {true, false}) {
        w.FormShow();
        EXPECT_EQ(w.dbmHistorico->isEnabled(), !lida);
        ocorrencias.Next();
    }
}

TEST_F(JanelasFornecedor, CarrierInsurerAndSeries) {
    db::Query seguros("Data_Base");
    seguros.SQL.Add(
        "SELECT T.*, S.NOME NOME_SEGURADORA FROM MERIX_VEN.TRANSPORTADORA_SEGURO T, MERIX_FIS.SEGURADORA S "
        "WHERE S.ID_SEGURADORA(+) = T.ID_SEGURADORA");
    seguros.CachedUpdates = true;
    seguros.RequestLive = true;
    seguros.Open();
    seguros.Edit();
    TF_Entidade2_Transportadora_Seguro s;
    s.MainTable = &seguros;
    seguros.FieldByName("ID_SEGURADORA").AsInteger(2);
    s.edtSeguradoraExit();
    EXPECT_EQ(seguros.FieldByName("NOME_SEGURADORA").AsString(), "CARGAS SEGURAS SEGUROS S.A.");
    // The name of insurer 2 is still in the row at this point, so a refusal has to clear both the
    // code and the joined name.
    seguros.FieldByName("ID_SEGURADORA").AsInteger(77);
    EXPECT_THROW(s.edtSeguradoraExit(), ui::EAbort);
    EXPECT_EQ(ultimaMensagem(), "Seguradora não Cadastrada no Sistema!");
    EXPECT_TRUE(seguros.FieldByName("ID_SEGURADORA").IsNull());
    EXPECT_TRUE(seguros.FieldByName("NOME_SEGURADORA").IsNull());

    db::Query series("Data_Base");
    series.SQL.Add(
        "SELECT T.*, E.RAZAO_SOCIAL FROM MERIX_VEN.TRANSPORTADORA_CTE T, MERIX_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA");
    db::UpdateSQL grava;
    // The query joins two tables, so the write gets its own statement. The OLD_ parameter finds
    // the row by the key it had before editing.
    grava.ModifySQL.setText(
        "UPDATE MERIX_VEN.TRANSPORTADORA_CTE SET CODIGO_EMPRESA = :CODIGO_EMPRESA, SERIE_TRANSPORTE_FORA_ESTADO = "
        ":SERIE_TRANSPORTE_FORA_ESTADO WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE");
    series.UpdateObject = &grava;
    series.CachedUpdates = true;
    series.RequestLive = true;
    series.Open();
    series.Edit();
    TransportadoraDeTeste transportadora;
    TF_Entidade2_Transportadora_Serie w(nullptr, transportadora);
    w.MainTable = &series;
    w.FormShow();
    EXPECT_FALSE(w.edtSerieForaEstado->isEnabled());
    EXPECT_EQ(series.FieldByName("SERIE_TRANSPORTE_FORA_ESTADO").AsString(), "2") << "kept until saved";
    // Unlike an unknown insurer, an unknown company raises nothing and only clears the name.
    // Company 1 is put back before saving.
    series.FieldByName("CODIGO_EMPRESA").AsInteger(999);
    w.edtEmpresaExit();
    EXPECT_TRUE(series.FieldByName("RAZAO_SOCIAL").IsNull());
    series.FieldByName("CODIGO_EMPRESA").AsInteger(1);
    w.edtEmpresaExit();
    w.Grava();
    // NVL turns a null into '-', so this shows that Grava erased the series 2 that FormShow had
    // left in place, because the carrier does not use one.
    EXPECT_EQ(valor("SELECT NVL(SERIE_TRANSPORTE_FORA_ESTADO, '-') FROM MERIX_VEN.TRANSPORTADORA_CTE"), "-");
}

}  // namespace
