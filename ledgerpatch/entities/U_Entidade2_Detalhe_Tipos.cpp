// The entity detail window's kinds: which kinds the entity has, which the user's set-up lets them
// register, the copies of the common data into the kind rows, and removing a kind.
#include <QLabel>
#include <QRadioButton>
#include <vector>

#include "framework/U_DataModule_Library.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Cliente_EnderecoR.h"
#include "platform/ui/Application.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/ui/Dispatch.h"

using namespace entidade;

namespace {

// One row here is enough for the entity to count as a cattle rancher: qryPecuarista opens this
// text, and MarcaTiposEntidade ticks the kind when the dataset is not empty. Both parameters are
// filled in AbreTiposEntidade.
const char* const kRelacao =
    "SELECT /*PRG#4370*/ R.ID_RELACIONAMENTO_ENTIDADE, R.ID_ENTIDADE, R.ID_TIPO_ENTIDADE "
    "FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE = :ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE";

// The statements that remove a kind's own rows (none where the kind has only its relationship row
// in this database).
const char* remocao(TF_Entidade2_Detalhe::Tipo t) {
    using T = TF_Entidade2_Detalhe;
    // Each statement takes :ID_ENTIDADE and nothing else, because bbDelTipoEntidadeClick binds
    // only that parameter; a second one would be left without a value. Assessor and Cooperado fall
    // to nullptr, as their rows are deleted by remocaoAntes.
    switch (t) {
        case T::Cliente: return "DELETE FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE";
        case T::Fornecedor: return "DELETE FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE";
        // Employees and third parties share one table and are told apart by TIPO, 'PR' or 'TR'.
        // Rows that carry a dismissal date are not deleted.
        case T::Funcionario:
            return "DELETE FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'PR' AND DATA_DEMISSAO IS NULL";
        case T::Terceiro:
            return "DELETE FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'TR' AND DATA_DEMISSAO IS NULL";
        case T::Representante: return "DELETE FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE";
        case T::Transportadora: return "DELETE FROM MERIX_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE";
        // The rancher's own rows are gone by the time this runs, so what is left is to clear the
        // special tax regime kept on the entity row.
        case T::Pecuarista:
            return "UPDATE /*PRG#4370*/ MERIX_VEN.ENTIDADE SET REGIME_ESPECIAL = 0 WHERE ID_ENTIDADE = :ID_ENTIDADE";
        default: return nullptr;
    }
}

// The rows of a kind that go before its main statement: the assessor's and the member's row, the
// cattle rancher's processes, signature cards, documents and rancher row.
std::vector<const char*> remocaoAntes(TF_Entidade2_Detalhe::Tipo t) {
    if (t == TF_Entidade2_Detalhe::Assessor) return {"DELETE FROM MERIX_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = :ID_ENTIDADE"};
    if (t == TF_Entidade2_Detalhe::Cooperado) return {"DELETE FROM MERIX_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE"};
    if (t != TF_Entidade2_Detalhe::Pecuarista) return {};
    // The order matters. The first three tables are reached by looking up ID_PECUARISTA in
    // PECUARISTA, so the PECUARISTA row must go last; deleted earlier, the sub-selects would find
    // nothing and the dependent rows would stay.
    return {"DELETE FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA IN "
            "(SELECT ID_PECUARISTA FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE)",
            "DELETE FROM MERIX_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA IN "
            "(SELECT ID_PECUARISTA FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE)",
            "DELETE FROM MERIX_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA IN "
            "(SELECT ID_PECUARISTA FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE)",
            "DELETE FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE"};
}

// The documents that name a carrier or a supplier by its key, the first of them in words: its
// row would be gone under them (their print and their look-ups read the name through the key).
// Empty when none does, or for another kind.
std::string documentoQueUsa(TF_Entidade2_Detalhe::Tipo t, const db::Value& chave) {
    // Stays null for kinds other than carrier and supplier, which ends the look-up before a query
    // is made.
    const char* sql = nullptr;
    // ORDEM ranks the sort of document and NUM orders numerically within it. A carrier named by
    // outgoing invoices 120 and 95 and by order 7 yields "a nota fiscal de saída 95": rank 1 comes
    // before rank 3, then 95 before 120. An invoice without a number yet is shown by its
    // sequential key instead. The texts carry their own article because the caller puts them
    // straight into a sentence.
    if (t == TF_Entidade2_Detalhe::Transportadora)
        sql = "SELECT 1 ORDEM, 'a nota fiscal de saída ' || NVL(TO_CHAR(N.NOTA_SAIDA), TO_CHAR(N.SEQUENCIAL_NOTA_SAIDA)) DOC, "
              "NVL(N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA) NUM FROM MERIX_MAT.NOTA_SAIDA N "
              "WHERE N.CODIGO_TRANSPORTADORA = :CHAVE OR N.SEQUENCIAL_TRANSPORTADORA = :CHAVE "
              "UNION ALL SELECT 2, 'a nota fiscal de entrada ' || NVL(TO_CHAR(E.NOTA_ENTRADA), TO_CHAR(E.SEQUENCIAL_NOTA_ENTRADA)), "
              "NVL(E.NOTA_ENTRADA, E.SEQUENCIAL_NOTA_ENTRADA) FROM MERIX_MAT.NOTA_ENTRADA E WHERE E.SEQUENCIAL_TRANSPORTADORA = :CHAVE "
              "UNION ALL SELECT 3, 'o pedido ' || P.NUMERO_PEDIDO, P.NUMERO_PEDIDO FROM MERIX_VEN.PEDIDO P "
              "WHERE P.SEQUENCIAL_TRANSPORTADORA = :CHAVE "
              "UNION ALL SELECT 4, 'o romaneio ' || R.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_ROMANEIO FROM MERIX_VEN.ROMANEIO R "
              "WHERE R.SEQUENCIAL_TRANSPORTADORA = :CHAVE "
              "UNION ALL SELECT 5, 'o cooperado ' || C.CODIGO_COOPERADO, C.CODIGO_COOPERADO FROM MERIX_COOP.COOPERADO C "
              "WHERE C.SEQUENCIAL_TRANSPORTADORA = :CHAVE ORDER BY ORDEM, NUM";
    else if (t == TF_Entidade2_Detalhe::Fornecedor)
        sql = "SELECT 1 ORDEM, 'a nota fiscal de entrada ' || NVL(TO_CHAR(E.NOTA_ENTRADA), TO_CHAR(E.SEQUENCIAL_NOTA_ENTRADA)) DOC, "
              "NVL(E.NOTA_ENTRADA, E.SEQUENCIAL_NOTA_ENTRADA) NUM FROM MERIX_MAT.NOTA_ENTRADA E WHERE E.CODIGO_FORNECEDOR = :CHAVE "
              "UNION ALL SELECT 2, 'a nota fiscal de saída ' || NVL(TO_CHAR(N.NOTA_SAIDA), TO_CHAR(N.SEQUENCIAL_NOTA_SAIDA)), "
              "NVL(N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA) FROM MERIX_MAT.NOTA_SAIDA N WHERE N.CODIGO_FORNECEDOR = :CHAVE "
              "UNION ALL SELECT 3, 'o cliente ' || CF.CODIGO_CLIENTE, CF.CODIGO_CLIENTE FROM MERIX_FIN.CLIENTE_FORNECEDOR CF "
              "WHERE CF.CODIGO_FORNECEDOR = :CHAVE ORDER BY ORDEM, NUM";
    // A null key means the kind's dataset had no row to take it from, so there is nothing to look
    // up and the removal is not held back.
    if (!sql || chave.isNull()) return {};
    db::Query q("Data_Base");
    q.SQL.Add(sql);
    q.ParamByName("CHAVE").AsVariant(chave);
    q.Open();
    // Only the first row is read; the sort order in the SQL decides which document the user sees.
    return q.Eof() ? std::string() : q.FieldByName("DOC").AsString();
}

// The texts are picked by position, so they must follow the numeric order of Tipo: assessor 0,
// client 1, supplier 2 and so on to third party 8. A kind inserted or moved in the enum without
// the same change here would ask about the wrong data, or read past the end.
const char* pergunta(TF_Entidade2_Detalhe::Tipo t) {
    static const char* const p[] = {"Deseja excluir os dados de assessor pecuário?", "Deseja excluir os dados de cliente?",
                                    "Deseja excluir os dados de fornecedor?",        "Deseja excluir os dados de funcionario?",
                                    "Deseja excluir os dados de pecuarista?",        "Deseja excluir os dados de representante?",
                                    "Deseja excluir os dados de transportadora?",    "Deseja excluir os dados do Cooperado?",
                                    "Deseja excluir os dados de Terceiro?"};
    return p[size_t(t)];
}

}  // namespace

// Sets the SQL and fixed options of the kind datasets without opening them. The texts are added to
// whatever the queries already hold, so this belongs to a single set-up call per window. In the
// assessor query the NOT EXISTS makes the two halves exclude each other: an entity that has only
// the relationship row comes back with zeros for the assessor key and the commission type.
void entidade::CriaDatasetsTipos(TF_Entidade2_Detalhe& d) {
    // The assessor's own row, or its relationship row alone.
    d.qryAssessorPecuario.SQL.Add(
        "SELECT /*PRG#4370*/ A.ID_ASSESSOR_PECUARIO, A.ID_ENTIDADE, A.ID_TIPO_COMISSAO FROM MERIX_PEC.ASSESSOR_PECUARIO A "
        "WHERE A.ID_ENTIDADE = :ID_ENTIDADE UNION ALL SELECT 0, R.ID_ENTIDADE, 0 FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R "
        "WHERE R.ID_ENTIDADE = :ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE AND NOT EXISTS "
        "(SELECT 1 FROM MERIX_PEC.ASSESSOR_PECUARIO A WHERE A.ID_ENTIDADE = R.ID_ENTIDADE)");
    // Unlike most of the kind queries, this one also needs :ID_TIPO_ENTIDADE, which
    // AbreTiposEntidade supplies when it finds the parameter.
    d.qryPecuarista.SQL.Add(kRelacao);
    d.qry_Cooperado.SQL.Add("SELECT /*PRG#4370*/ * FROM MERIX_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE");
    // Reads the view, while removal and CopiaTipos work on the CLIENTE table. TipoClick takes the
    // ORIGEM column from here to decide whether the client may be removed.
    d.qryCliente.SQL.Add("SELECT /*PRG#4370*/ * FROM MERIX_FIN.V_CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE ORDER BY RAZAO_SOCIAL");
    d.qryFornecedor.SQL.Add(
        "SELECT /*PRG#4370*/ ID_ENTIDADE, CODIGO_FORNECEDOR, UF, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO, BAIRRO, "
        "CIDADE, CEP, CGC, INSCRICAO_ESTADUAL, FONE, FAX, CAIXA_POSTAL, TIPO_PESSOA, E_MAIL FROM MERIX_MAT.FORNECEDOR "
        "WHERE ID_ENTIDADE = :ID_ENTIDADE");
    // Oracle puts nulls first in a descending sort, so a row without a dismissal date precedes the
    // dismissed ones. With rows dismissed in 2010 and 2015 and one still open, the open one is
    // first. TipoClick and the check in bbEditTipoEntidadeClick look at the first row only and
    // depend on this order.
    for (auto [q, tipo] : {std::pair{&d.qryFuncionario, "PR"}, std::pair{&d.qryTerceiro, "TR"}})
        q->SQL.Add(std::string("SELECT /*PRG#4370*/ ID_ENTIDADE, NOME, DATA_NASCIMENTO, DATA_DEMISSAO, SITUACAO "
                               "FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = '") +
                   tipo + "' ORDER BY DATA_DEMISSAO DESC");
    d.qryRepresentante.SQL.Add(
        "SELECT /*PRG#4370*/ ID_ENTIDADE, TIPO_PESSOA, CGC_CPF, INSCRICAO_ESTADUAL_RG, RAZAO_SOCIAL, NOME_FANTASIA, CEP, "
        "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CAIXA_POSTAL, E_MAIL, FONE, FAX, FONE_CELULAR FROM MERIX_FIN.REPRESENTANTE "
        "WHERE ID_ENTIDADE = :ID_ENTIDADE");
    // SEQUENCIAL_TRANSPORTADORA has to stay in the list: the document look-up before a removal and
    // the carrier update in CopiaTipos both read it from this dataset.
    d.qryTransportadora.SQL.Add(
        "SELECT /*PRG#4370*/ SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF, "
        "CGC, INSCRICAO_ESTADUAL, TELEFONE, FAX FROM MERIX_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE");
    // Cached updates hold edits to these datasets back until they are applied. Auto-exclusive
    // buttons under the same parent allow one choice at a time, which the loops that search for
    // the chosen kind count on.
    for (auto& t : d.Tipos) {
        t.dados->CachedUpdates = true;
        t.opcao->setAutoExclusive(true);
    }
    d.qryLocalizaEnderecoClientes.Name = "qryLocalizaEnderecoClientes";
    // The warning's grid lists the clients by code, highest first.
    d.qryLocalizaEnderecoClientes.SQL.Add(
        "SELECT /*PRG#4370*/ CODIGO_CLIENTE, RAZAO_SOCIAL, CGC CNPJ, CEP, ENDERECO, NUMERO, BAIRRO, DATA_CADASTRO "
        "FROM MERIX_FIN.CLIENTE WHERE CEP = :CEP AND ENDERECO = :ENDERECO AND NUMERO = :NUMERO "
        "AND ID_ENTIDADE <> :ID_ENTIDADE ORDER BY CODIGO_CLIENTE DESC, DATA_CADASTRO DESC");
    // This query turns the configured kind codes into kind ids. It selects from DUAL, so it gives
    // one row even when no code is known.
    d.Q_Parametro_Setup.Name = "Q_Parametro_Setup";
    std::string sql = "SELECT /*PRG#4370*/ ";
    // The names become quoted column aliases, which keeps their mixed case. IdTipo finds them
    // through Tipos[].coluna, so the spelling here and there must agree.
    static const char* const colunas[] = {"Cliente",        "Representante", "Fornecedor", "Assessor", "Transportadora",
                                          "Pecuarista",     "Funcionario",   "Cooperado",  "Terceiro"};
    // Runs parallel to colunas, entry by entry. The order is not that of Tipo, and the same list
    // is repeated in AbreParametroSetup, which must use the same names.
    static const char* const params[] = {"CODIGO_TIPO_CLIENTE",        "CODIGO_TIPO_REPRESENTANTE", "CODIGO_TIPO_FORNECEDOR",
                                         "CODIGO_TIPO_ASSESSOR",       "CODIGO_TIPO_TRANSPORTADORA", "CODIGO_TIPO_PECUARISTA",
                                         "CODIGO_TIPO_FUNCIONARIO",    "CODIGO_TIPO_COOPERADO",     "CODIGO_TIPO_TERCEIRO"};
    // Each pass adds one scalar sub-select; for i = 0 it is NVL((... = :CODIGO_TIPO_CLIENTE), 0)
    // "Cliente", and from i = 1 a comma goes before it. A code with no matching kind gives 0
    // rather than null, and 0 is what the rest of the file reads as "no such kind".
    for (size_t i = 0; i < 9; ++i)
        sql += std::string(i ? ", " : "") + "NVL((SELECT T.ID_TIPO_ENTIDADE FROM MERIX_VEN.TIPO_ENTIDADE T WHERE " +
               "T.CODIGO_TIPO_ENTIDADE = :" + params[i] + "), 0) \"" + colunas[i] + "\"";
    d.Q_Parametro_Setup.SQL.Add(sql + " FROM DUAL");
}

// codigos must arrive in the order of params, not of Tipo: index 0 is the client's code here,
// while Tipo 0 is the assessor. This has to run before CarregaPermissoesTipos and
// AbreTiposEntidade, since both get their ids from IdTipo.
void TF_Entidade2_Detalhe::AbreParametroSetup(const std::array<int, 9>& codigos) {
    static const char* const params[] = {"CODIGO_TIPO_CLIENTE",        "CODIGO_TIPO_REPRESENTANTE", "CODIGO_TIPO_FORNECEDOR",
                                         "CODIGO_TIPO_ASSESSOR",       "CODIGO_TIPO_TRANSPORTADORA", "CODIGO_TIPO_PECUARISTA",
                                         "CODIGO_TIPO_FUNCIONARIO",    "CODIGO_TIPO_COOPERADO",     "CODIGO_TIPO_TERCEIRO"};
    // Closed first so that the reopening runs with the new codes.
    Q_Parametro_Setup.Close();
    for (size_t i = 0; i < 9; ++i) Q_Parametro_Setup.ParamByName(params[i]).AsInteger(codigos[i]);
    Q_Parametro_Setup.Open();
}

namespace {
// The table is built on first use, so a window can register itself during static initialisation,
// whatever order the units start in. It is shared by all detail windows, and a slot stays empty
// until its kind is registered.
std::array<TF_Entidade2_Detalhe::AbreJanelaTipo, 9>& janelasTipos() {
    static std::array<TF_Entidade2_Detalhe::AbreJanelaTipo, 9> j;
    return j;
}
}  // namespace

// A second registration for the same kind replaces the first.
void TF_Entidade2_Detalhe::RegistraJanelaTipo(Tipo t, AbreJanelaTipo abre) { janelasTipos()[size_t(t)] = std::move(abre); }

bool TF_Entidade2_Detalhe::TipoTemJanela(Tipo t) { return bool(janelasTipos()[size_t(t)]); }

// Gives 0 while the set-up query is closed or empty, the same value as for a code that matches no
// kind. Callers that compare ids must therefore rule out 0.
double TF_Entidade2_Detalhe::IdTipo(Tipo t) {
    if (!Q_Parametro_Setup.Active() || Q_Parametro_Setup.IsEmpty()) return 0;
    return Q_Parametro_Setup.FieldByName(Tipos[size_t(t)].coluna).AsFloat();
}

// Answers from the tick box, not from the database, so it is only as fresh as the last
// MarcaTiposEntidade. After the kind datasets are reopened, the boxes must be marked again before
// this is relied on.
bool TF_Entidade2_Detalhe::PossuiTipo(Tipo t) const { return Tipos[size_t(t)].caixa->isChecked(); }

// Closes every kind dataset and, when abre is true, opens it again for the current entity. The
// tick boxes are not touched here.
void TF_Entidade2_Detalhe::AbreTiposEntidade(bool abre) {
    for (size_t i = 0; i < Tipos.size(); ++i) {
        db::Query& q = *Tipos[i].dados;
        q.Close();
        if (!abre) continue;
        // With no entity open, key 0 is bound, so the datasets still open and their fields can be
        // read.
        q.ParamByName("ID_ENTIDADE").AsVariant(qryEntidade.Active() ? qryEntidade.FieldByName("ID_ENTIDADE").AsVariant()
                                                                    : db::Value(0));
        // Only the assessor and rancher queries have this parameter; asking for it by name in the
        // others would fail, hence the test.
        if (q.Params.FindParam("ID_TIPO_ENTIDADE")) q.ParamByName("ID_TIPO_ENTIDADE").AsFloat(IdTipo(Tipo(i)));
        q.Open();
    }
}

// Fills permitidos_ from the user's set-up. It starts from "nothing allowed", so a kind missing
// from the set-up stays forbidden, and either of the two permission flags being 1 is enough to
// allow it.
void TF_Entidade2_Detalhe::CarregaPermissoesTipos() {
    permitidos_.fill(false);
    qrySetupEntidade.Close();
    qrySetupEntidade.Open();
    for (; !qrySetupEntidade.Eof(); qrySetupEntidade.Next()) {
        if (qrySetupEntidade.FieldByName("PERMISSAO_CADASTRO").AsFloat() != 1 &&
            qrySetupEntidade.FieldByName("PERMISSAO_FULL").AsFloat() != 1)
            continue;
        const double id = qrySetupEntidade.FieldByName("ID_TIPO_ENTIDADE").AsFloat();
        // Id 0 is skipped because IdTipo also gives 0 for kinds that are not configured; a set-up
        // row with id 0 would otherwise allow all of those. There is no break, so two kinds
        // configured with the same id are both allowed.
        for (size_t i = 0; i < Tipos.size(); ++i)
            if (id != 0 && IdTipo(Tipo(i)) == id) permitidos_[i] = true;
    }
    qrySetupEntidade.Close();
}

// Run this after AbreTiposEntidade. The boxes are set first because both the tax regime panel and
// HabilitaTiposEntidade ask PossuiTipo, which reads them.
void TF_Entidade2_Detalhe::MarcaTiposEntidade() {
    for (auto& t : Tipos) t.caixa->setChecked(t.dados->Active() && !t.dados->IsEmpty());
    // The special tax regime belongs to cattle ranchers.
    pnlRegimeEspecial->setVisible(PossuiTipo(Pecuarista));
    HabilitaTiposEntidade();
}

// An active entity may take on any permitted kind, while an inactive one offers just the kinds it
// already has. An inactive client, for example, can still be chosen as client but not as supplier.
void TF_Entidade2_Detalhe::HabilitaTiposEntidade() {
    const bool ativa = qryEntidade.Active() && qryEntidade.FieldByName("ATIVA").AsFloat() == 1;
    for (size_t i = 0; i < Tipos.size(); ++i) {
        // Kinds without a window in this build cannot be chosen.
        bool pode = permitidos_[i] && TipoTemJanela(Tipo(i)) && (ativa || PossuiTipo(Tipo(i)));
        Tipos[i].opcao->setEnabled(pode && !SomenteLeitura);
        Tipos[i].caixa->setEnabled(false);  // they only show the kinds the entity has
    }
    // Disabling a button does not untick it, so the edit and delete buttons are worked out again
    // for the choice that remains.
    TipoClick();
}

// Sets the edit and delete buttons for the chosen kind. A ticked but disabled option counts as no
// choice. Delete asks for more than edit: the entity must have the kind and be active, and the
// window must not have been opened from the vehicles screen.
void TF_Entidade2_Detalhe::TipoClick() {
    int escolhido = -1;
    for (size_t i = 0; i < Tipos.size(); ++i)
        if (Tipos[i].opcao->isChecked() && Tipos[i].opcao->isEnabled()) escolhido = int(i);
    bbEditTipoEntidade->setEnabled(escolhido >= 0);
    bool exclui = escolhido >= 0 && PossuiTipo(Tipo(escolhido)) && !ativandoDaTelaVeiculos && qryEntidade.Active() &&
                  qryEntidade.FieldByName("ATIVA").AsFloat() == 1;
    // A client whose ORIGEM is anything but "C" can be edited but not removed here.
    if (exclui && escolhido == Cliente && qryCliente.Active() && !qryCliente.IsEmpty() &&
        qryCliente.FieldByName("ORIGEM").AsString() != "C")
        exclui = false;
    // The first row decides. As rows without a dismissal date sort first, a date found there means
    // that every employee row is dismissed.
    if (exclui && escolhido == Funcionario && qryFuncionario.Active() && !qryFuncionario.IsEmpty()) {
        qryFuncionario.First();
        if (!qryFuncionario.FieldByName("DATA_DEMISSAO").IsNull()) exclui = false;
    }
    bbDelTipoEntidade->setEnabled(exclui);
}

void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick() {
    int escolhido = -1;
    for (size_t i = 0; i < Tipos.size(); ++i)
        if (Tipos[i].opcao->isChecked()) escolhido = int(i);
    // The button's state carries the rules worked out in TipoClick, so they also hold if this
    // method is called from code.
    if (escolhido < 0 || !bbDelTipoEntidade->isEnabled()) return;
    const Tipo t = Tipo(escolhido);
    if (ui::Messages::MessageBox(pergunta(t), "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    const double id = qryEntidade.FieldByName("ID_ENTIDADE").AsFloat();
    // The kind's rows and its relationship row go together, committed at once. A carrier or a
    // supplier that a document names stays: the look-up runs in the removal's own transaction,
    // so a document stored meanwhile is seen.
    const db::Value chave = t == Transportadora && qryTransportadora.Active() && !qryTransportadora.IsEmpty()
                                ? qryTransportadora.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsVariant()
                            : t == Fornecedor && qryFornecedor.Active() && !qryFornecedor.IsEmpty()
                                ? qryFornecedor.FieldByName("CODIGO_FORNECEDOR").AsVariant()
                                : db::Value();
    fw::EmTransacao(DataModule_Library->Database1, [&] {
        // The check comes ahead of every delete and relies on Abort to leave the block, as no
        // return follows it. The text is put together around the document, for example "Este
        // fornecedor não pode ser excluído: o cliente 12 o utiliza."
        if (const std::string doc = documentoQueUsa(t, chave); !doc.empty()) {
            const bool transportadora = t == Transportadora;
            ui::Messages::MessageBox(std::string(transportadora ? "Esta transportadora não pode ser excluída: "
                                                                : "Este fornecedor não pode ser excluído: ") +
                                         doc + (transportadora ? " a utiliza." : " o utiliza."),
                                     ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
            ui::Abort();
        }
        // Dependent rows go first, then the kind's main statement, then the relationship row.
        for (const char* sql : remocaoAntes(t)) {
            db::Query q("Data_Base");
            q.SQL.Add(sql);
            q.ParamByName("ID_ENTIDADE").AsFloat(id);
            q.ExecSQL();
        }
        if (const char* sql = remocao(t)) {
            db::Query q("Data_Base");
            q.SQL.Add(sql);
            q.ParamByName("ID_ENTIDADE").AsFloat(id);
            q.ExecSQL();
        }
        // This row goes for every kind, even one with no main statement. The assessor and rancher
        // queries read it, so leaving it behind would make the kind appear again at the next load.
        db::Query rel("Data_Base");
        rel.SQL.Add(
            "DELETE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE AND "
            "ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
        rel.ParamByName("OLD_ID_ENTIDADE").AsFloat(id);
        rel.ParamByName("ID_TIPO_ENTIDADE").AsFloat(IdTipo(t));
        rel.ExecSQL();
    });
    // The boxes and datasets still show the removed kind at this point, so the detail is prepared
    // again for the same entity.
    PreparaDetalhe(id, false);
}

// Opens the registration window of the chosen kind. The steps sit in a lambda so that each refusal
// can simply return and still reach the commit at the end.
void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick() {
    int escolhido = -1;
    for (size_t i = 0; i < Tipos.size(); ++i)
        if (Tipos[i].opcao->isChecked()) escolhido = int(i);
    if (escolhido < 0 || !bbEditTipoEntidade->isEnabled() || !TipoTemJanela(Tipo(escolhido))) return;
    const Tipo t = Tipo(escolhido);
    // Saves, checks and opens; a refusal still commits below what the entity already has.
    auto abre = [&] {
        // The entity is saved before anything else, so the checks and the kind's window work on
        // stored data. A failed save ends the attempt.
        if (!GravaEntidade()) return;
        // The registration number is required if the entity already is, or is about to become, a
        // client, supplier or carrier. A representative becoming an employee is not asked for it;
        // the same representative becoming a client is.
        const bool pedeInscricao = PossuiTipo(Cliente) || PossuiTipo(Fornecedor) || PossuiTipo(Transportadora) ||
                                   t == Cliente || t == Fornecedor || t == Transportadora;
        if (pedeInscricao && Vazio(qryEntidade.FieldByName("RG_INSCRICAO")) && Brasil()) {
            // The message uses the label's present text, so it names the field as the user sees
            // it. If the label is not found, the message goes out without a name.
            const QLabel* rotulo = TabDados->findChild<QLabel*>(QStringLiteral("lbldbeRG_IE"));
            ui::Messages::MessageBox((rotulo ? rotulo->text().toStdString() : std::string()) + " não informado!",
                                     "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
            dbeRG_IE->setFocus(Qt::OtherFocusReason);
            return;
        }
        const std::string codigo = qryEntidade.FieldByName("CODIGO_ENTIDADE").AsString();
        // Serves the rule that an entity cannot be employee and third party at once. Only the
        // first row is tested, which is an undismissed one if there is any; with SITUACAO "D"
        // there, the other kind may be registered.
        auto ativo = [](db::Query& q) {
            if (!q.Active() || q.IsEmpty()) return false;
            q.First();
            return q.FieldByName("SITUACAO").AsString() != "D";
        };
        if (t == Cliente) {
            // Set to true on each attempt so that an earlier refusal does not carry over. The
            // warning window is given this window, and the flag is read again once it has closed.
            cadastraEnderecoCliente = true;
            // The address is compared only when the entity has no client row yet, so editing an
            // existing client brings no warning.
            if (U_MERIX::BuscaConfig("VALIDAR_ENDERECO_CLIENTE").asFloat() == 1 && qryCliente.IsEmpty()) {
                qryLocalizaEnderecoClientes.Close();
                // The parameters are named like the entity's fields, so one name serves both
                // sides. ID_ENTIDADE is there to leave the entity itself out of the matches.
                for (const char* c : {"CEP", "ENDERECO", "NUMERO", "ID_ENTIDADE"})
                    qryLocalizaEnderecoClientes.ParamByName(c).AsVariant(qryEntidade.FieldByName(c).AsVariant());
                qryLocalizaEnderecoClientes.Open();
                if (!qryLocalizaEnderecoClientes.IsEmpty()) {
                    fw::JanelaTemporaria<TF_Entidade2_Cliente_EnderecoR, fw::Liberacao::Free> aviso(
                        F_Entidade2_Cliente_EnderecoR, new TF_Entidade2_Cliente_EnderecoR(*this));
                    F_Entidade2_Cliente_EnderecoR->ShowModal();
                }
                qryLocalizaEnderecoClientes.Close();
            }
            if (!cadastraEnderecoCliente) {
                // An exclusive radio button is unticked only with its exclusivity off.
                rbCliente->setAutoExclusive(false);
                rbCliente->setChecked(false);
                rbCliente->setAutoExclusive(true);
                return;
            }
        } else if (t == Funcionario && PossuiTipo(Terceiro) && ativo(qryTerceiro)) {
            ui::Messages::MessageBox("A Entidade " + codigo + " já está cadastrada como \"Terceiro\"!",
                                     ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        } else if (t == Terceiro && PossuiTipo(Funcionario) && ativo(qryFuncionario)) {
            ui::Messages::MessageBox("A Entidade " + codigo + " já está cadastrada como \"Funcionário\"!",
                                     ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
        const double id = qryEntidade.FieldByName("ID_ENTIDADE").AsFloat();
        // The slot cannot be empty here, as TipoTemJanela was tested at the top.
        janelasTipos()[size_t(t)]();
        PreparaDetalhe(id, false);
    };
    abre();
    // Read after the attempt, whatever its result. If no kind is ticked, this method commits
    // nothing.
    bool algum = false;
    for (const auto& k : Tipos) algum = algum || k.caixa->isChecked();
    if (algum && !CommitaTransacao()) ui::Abort();
}

// Leaves third party as the only possible choice. The button is ticked even when its kind has no
// window, but it is then disabled and TipoClick ignores it. A later HabilitaTiposEntidade works
// out all the options anew and so lifts this lock.
void TF_Entidade2_Detalhe::TravaTiposExcetoTerceiro() {
    for (size_t i = 0; i < Tipos.size(); ++i) Tipos[i].opcao->setEnabled(false);
    rbTerceiro->setEnabled(TipoTemJanela(Terceiro));
    rbTerceiro->setChecked(true);
}

// Carries the entity's common data into the rows of the kinds it has, so the tables do not drift
// apart. The kinds come from the tick boxes, which must match the database when this is called. It
// does not commit.
void TF_Entidade2_Detalhe::CopiaTipos(const TEntidade& e) {
    struct Copia {
        Tipo tipo;
        const char* sql;
    };
    // The column names differ between tables (NOME_FANTAZIA for clients, NOME_FANTASIA elsewhere,
    // CGC_CPF for representatives), but the parameter names are common, so one set of bindings
    // serves all. The client's city code is looked up from the postal code and becomes 0 when that
    // is unknown. A kind without an entry is not updated.
    static const Copia copias[] = {
        {Cliente,
         "UPDATE MERIX_FIN.CLIENTE SET TIPO_PESSOA = :TIPO_PESSOA, CGC = :CGC, INSCRICAO_ESTADUAL = :IE, "
         "RAZAO_SOCIAL = :NOME, NOME_FANTAZIA = :FANTASIA, CEP = :CEP, ENDERECO = :ENDERECO, NUMERO = :NUMERO, "
         "BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, CAIXA_POSTAL = :CAIXA_POSTAL, E_MAIL = :E_MAIL, FONE = :FONE, "
         "FAX = :FAX, CODIGO_CIDADE = NVL((SELECT C.ID_CIDADE FROM MERIX_FIN.CIDADE C, MERIX_FIN.CEP "
         "WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP), 0) WHERE ID_ENTIDADE = :ID_ENTIDADE"},
        {Fornecedor,
         "UPDATE MERIX_MAT.FORNECEDOR SET TIPO_PESSOA = :TIPO_PESSOA, CGC = :CGC, INSCRICAO_ESTADUAL = :IE, "
         "RAZAO_SOCIAL = :NOME, NOME_FANTASIA = :FANTASIA, CEP = :CEP, ENDERECO = :ENDERECO, NUMERO = :NUMERO, "
         "BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, CAIXA_POSTAL = :CAIXA_POSTAL, E_MAIL = :E_MAIL, FONE = :FONE, "
         "FAX = :FAX WHERE ID_ENTIDADE = :ID_ENTIDADE"},
        {Funcionario,
         "UPDATE MERIX_RH.FUNCIONARIO SET NOME = :NOME, DATA_NASCIMENTO = :DATA_NASCIMENTO "
         "WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'PR'"},
        {Representante,
         "UPDATE MERIX_FIN.REPRESENTANTE SET TIPO_PESSOA = :TIPO_PESSOA, CGC_CPF = :CGC, INSCRICAO_ESTADUAL_RG = :IE, "
         "RAZAO_SOCIAL = :NOME, NOME_FANTASIA = :FANTASIA, CEP = :CEP, ENDERECO = :ENDERECO, "
         "NUMERO = :NUMERO, BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, CAIXA_POSTAL = :CAIXA_POSTAL, "
         "E_MAIL = :E_MAIL, FONE = :FONE, FAX = :FAX, FONE_CELULAR = :CELULAR WHERE ID_ENTIDADE = :ID_ENTIDADE"},
        {Transportadora,
         "UPDATE MERIX_VEN.TRANSPORTADORA SET RAZAO_SOCIAL = :NOME, ENDERECO = :ENDERECO, NUMERO = :NUMERO, "
         "BAIRRO = :BAIRRO, CIDADE = :CIDADE, CEP = :CEP, UF = :UF, CGC = :CGC, INSCRICAO_ESTADUAL = :IE, "
         "TELEFONE = :FONE, FAX = :FAX WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"},
    };
    for (const Copia& c : copias) {
        if (!PossuiTipo(c.tipo)) continue;
        db::Query q("Data_Base");
        q.SQL.Add(c.sql);
        // Binds a value only where the statement has the parameter. The employee update, for
        // instance, takes NOME from this list and passes over the rest.
        auto liga = [&q](const char* nome, const std::string& v) {
            if (q.Params.FindParam(nome)) q.ParamByName(nome).AsString(v);
        };
        liga("TIPO_PESSOA", e.TipoPessoa);
        liga("CGC", e.CGC);
        liga("IE", e.IE);
        liga("NOME", e.Nome);
        liga("FANTASIA", e.Fantasia);
        liga("CEP", e.CEP);
        liga("ENDERECO", e.Endereco);
        liga("NUMERO", e.Numero);
        liga("BAIRRO", e.Bairro);
        liga("CIDADE", e.Cidade);
        liga("UF", e.UF);
        liga("CAIXA_POSTAL", e.CaixaPostal);
        liga("E_MAIL", e.EMail);
        liga("FONE", e.Fone);
        liga("FAX", e.FAX);
        liga("CELULAR", e.Celular);
        if (q.Params.FindParam("DATA_NASCIMENTO")) {
            // A birth date of 0 means none was given. The parameter is cleared so that NULL is
            // stored instead of the calendar's day zero.
            if (e.DataNascimento != 0)
                q.ParamByName("DATA_NASCIMENTO").AsDateTime(db::DateTime{e.DataNascimento});
            else
                q.ParamByName("DATA_NASCIMENTO").Clear();
        }
        if (q.Params.FindParam("ID_ENTIDADE")) q.ParamByName("ID_ENTIDADE").AsInteger(e.ID);
        // The carrier is updated by its own key rather than the entity's, so qryTransportadora
        // must still be open on its row here.
        if (q.Params.FindParam("SEQUENCIAL_TRANSPORTADORA"))
            q.ParamByName("SEQUENCIAL_TRANSPORTADORA").AsVariant(qryTransportadora.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsVariant());
        q.ExecSQL();
    }
}
