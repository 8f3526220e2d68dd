// The outsourced-worker window: datasets, pages, code fields, showing a record editable or
// locked, page changes and closing.
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"

#include <QVBoxLayout>

#include "framework/Rotinas.h"
#include "framework/Telas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/ArquivosFuncionario.h"
#include "ledgerpatch/staff/Comum.h"
#include "ledgerpatch/staff/Direitos.h"
#include "ledgerpatch/staff/RegistroFuncionario.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Referencias.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Terceiro_Documentos.h"
#include "ui_U_Entidade2_Terceiro_Identificacao.h"
#include "ui_U_Entidade2_Terceiro_Pessoais.h"

// This code never sets the pointer to a new window, it just clears it. Both places that clear it
// first check that it still points to the window going away, so a pointer already moved to another
// window survives.
TF_Entidade2_Terceiro* F_Entidade2_Terceiro = nullptr;

namespace staff {

// The columns of the outsourced-worker record its update object writes besides
// CODIGO_FUNCIONARIO, DATA_NASCIMENTO and the rights (those the rights table gives an
// outsourced worker's value).
const std::vector<std::string>& ColunasTerceiro() {
    // Built on the first call and shared by reference afterwards. Each name serves both as a table
    // column and as the parameter of the same name in the generated statements, so an entry must
    // match a field of qryFuncionario too.
    static const std::vector<std::string> c = {
        "ID_ENTIDADE", "NOME", "TIPO", "CODIGO_EMPRESA", "SITUACAO", "REFERENCIA_NUMERICA", "CODIGO_FUNCAO",
        "SEXO", "LOCAL_NASCIMENTO", "UF_NASCIMENTO", "ID_NACIONALIDADE", "NATURALIZADO", "DATA_CHEGADA",
        "CASADO_BRASILEIRO", "ID_ESTADO_CIVIL", "NOME_CONJUGE", "NOME_MAE", "ID_NACIONALIDADE_MAE", "NOME_PAI",
        "ID_NACIONALIDADE_PAI", "ID_COR_RACA", "DEFICIENTE_FISICO", "TIPO_DEFICIENCIA", "GRUPO_SANGUINEO",
        "ORGAO_EMISSOR_RG", "DATA_EMISSAO_RG", "UF_EMISSAO_RG", "NUMERO_CARTEIRA_TRABALHO", "SERIE_CARTEIRA_TRABALHO",
        "DATA_EMISSAO_CARTEIRA", "UF_EMISSAO_CARTEIRA", "TITULO_ELEITOR", "ZONA_TITULO_ELEITOR", "SECAO_TITULO_ELEITOR",
        "NUMERO_PIS", "NUMERO_CARTEIRA_RESERVISTA", "CATEGORIA_RESERVISTA", "CNH", "DATA_VALIDADE_CNH",
        "CODIGO_BANCO_FGTS", "CODIGO_AGENCIA_FGTS", "DIGITO_AGENCIA_FGTS", "CONTA_FGTS", "DIGITO_CONTA_FGTS",
        "ID_SEGURADORA", "CODIGO_SEGURO", "DATA_VIGENCIA_SEGURO", "ID_GRAU_INSTRUCAO", "ID_TIPO_PAGAMENTO",
        "CODIGO_BANCO", "CODIGO_AGENCIA", "DIGITO_AGENCIA", "CONTA_BANCARIA", "DIGITO_CONTA_BANCARIA", "TIPO_CONTA",
        "ID_VINCULO_EMPREGATICIO", "ID_CATEGORIA_TRABALHADOR", "ID_FPAS", "ID_OCORRENCIA_SEFIP", "ID_TIPO_AVISO",
        "ID_CAGED_DEMISSAO", "TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "GERENTE_VENDAS",
        "APONTAMENTO_BIS", "MOTIVO_DEMISSAO", "ALTERAR_FINANCEIRO_MATRICULA", "RECEBE_HORA_EXTRA",
        "RECEBE_ADIANTAMENTO_SALARIAL", "CONTRIBUI_SINDICAL",
    };
    return c;
}

namespace {

// Tells the columns that go into the INSERT but are left out of the UPDATE, so changing one of
// them on a stored record is not written by usqlFuncionario. The comparison is exact, including
// upper case. The PERMITE_ names are not in ColunasTerceiro; they can only arrive through the
// rights table.
bool SoNaInclusaoTerceiro(const std::string& c) {
    for (const char* s : {"TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "GERENTE_VENDAS", "APONTAMENTO_BIS",
                          "MOTIVO_DEMISSAO", "ALTERAR_FINANCEIRO_MATRICULA", "PERMITE_ENCERRAR_ROMANEIO_EXP",
                          "PERMITE_INF_QTDE_GANCHOS_ROMAN", "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_REABRIR_REQ_PRODUTO"})
        if (c == s) return true;
    return false;
}

}  // namespace
}  // namespace staff

namespace {

// CODIGO_RE and CODIGO_EMPRESA are optional filters: 0 switches one off. Most lookups are outer
// joined, so a missing description still leaves the row, but the company and the relation to
// entity type 10 are required, and without them no row comes back. Descending order puts null
// dismissal dates first in Oracle, so a worker still employed comes before earlier dismissals.
// DECODE shows every block state other than 'D', null included, as 'Bloqueado'.
const char* const kSelectTerceiro =
    "SELECT /*PRG #4376*/ F.*,\n"
    "       E.CEP, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.E_MAIL, E.FONE, E.UF, E.RG_INSCRICAO, E.CPF_CNPJ,\n"
    "       E.DATA_NASCIMENTO NASCIMENTO_ENTIDADE,\n"
    "       EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, FU.DESCRICAO DESCRICAO_FUNCAO,\n"
    "       NA.CODIGO_NACIONALIDADE, NA.DESCRICAO DESCRICAO_NACIONALIDADE,\n"
    "       NP.CODIGO_NACIONALIDADE CODIGO_NACIONALIDADE_PAI, NP.DESCRICAO DESCRICAO_NACIONALIDADE_PAI,\n"
    "       NM.CODIGO_NACIONALIDADE CODIGO_NACIONALIDADE_MAE, NM.DESCRICAO DESCRICAO_NACIONALIDADE_MAE,\n"
    "       CR.CODIGO_COR_RACA, CR.DESCRICAO DESCRICAO_COR_RACA,\n"
    "       EC.CODIGO_ESTADO_CIVIL, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL,\n"
    "       GI.CODIGO_GRAU_INSTRUCAO, GI.DESCRICAO DESCRICAO_GRAU_INSTRUCAO,\n"
    "       PG.DESCRICAO DESCRICAO_TIPO_PAGAMENTO, BA.NOME NOME_BANCO, BF.NOME NOME_BANCO_FGTS,\n"
    "       VE.CODIGO_VINCULO_EMPREGATICIO, VE.DESCRICAO DESCRICAO_VINCULO_EMPREGATICIO,\n"
    "       FP.CODIGO_FPAS, FP.DESCRICAO DESCRICAO_FPAS,\n"
    "       OS.CODIGO_OCORRENCIA_SEFIP, OS.DESCRICAO DESCRICAO_OCORRENCIA_SEFIP,\n"
    "       CT.DESCRICAO DESCRICAO_CATEGORIA, SG.NOME NOME_SEGURADORA,\n"
    "       NVL(F.CANCELAR_ORDEM_COMPRA_GADO, 0) CANCELAR_OC_GADO,\n"
    "       DECODE(F.SITUACAO_BLOQUEIO, 'D', 'Desbloqueado', 'Bloqueado') DESCRICAO_BLOQUEIO\n"
    "  FROM MERIX_RH.FUNCIONARIO F, MERIX_VEN.ENTIDADE E, MERIX_FIS.EMPRESA EM, MERIX_RH.FUNCAO FU,\n"
    "       MERIX_RH.NACIONALIDADE NA, MERIX_RH.NACIONALIDADE NP, MERIX_RH.NACIONALIDADE NM, MERIX_RH.COR_RACA CR,\n"
    "       MERIX_RH.ESTADO_CIVIL EC, MERIX_RH.GRAU_INSTRUCAO GI, MERIX_RH.TIPO_PAGAMENTO PG, MERIX_FIN.BANCO BA,\n"
    "       MERIX_FIN.BANCO BF, MERIX_RH.VINCULO_EMPREGATICIO VE, MERIX_RH.FPAS FP, MERIX_RH.OCORRENCIA_SEFIP OS,\n"
    "       MERIX_RH.CATEGORIA_TRABALHADOR CT, MERIX_FIS.SEGURADORA SG,\n"
    "       MERIX_VEN.RELACIONAMENTO_ENTIDADE RE, MERIX_VEN.TIPO_ENTIDADE TE\n"
    " WHERE E.ID_ENTIDADE(+) = F.ID_ENTIDADE\n"
    "   AND EM.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
    "   AND FU.CODIGO_FUNCAO(+) = F.CODIGO_FUNCAO\n"
    "   AND NA.ID_NACIONALIDADE(+) = F.ID_NACIONALIDADE\n"
    "   AND NP.ID_NACIONALIDADE(+) = F.ID_NACIONALIDADE_PAI\n"
    "   AND NM.ID_NACIONALIDADE(+) = F.ID_NACIONALIDADE_MAE\n"
    "   AND CR.ID_COR_RACA(+) = F.ID_COR_RACA\n"
    "   AND EC.ID_ESTADO_CIVIL(+) = F.ID_ESTADO_CIVIL\n"
    "   AND GI.ID_GRAU_INSTRUCAO(+) = F.ID_GRAU_INSTRUCAO\n"
    "   AND PG.ID_TIPO_PAGAMENTO(+) = F.ID_TIPO_PAGAMENTO\n"
    "   AND BA.CODIGO_BANCO(+) = F.CODIGO_BANCO\n"
    "   AND BF.CODIGO_BANCO(+) = F.CODIGO_BANCO_FGTS\n"
    "   AND VE.ID_VINCULO_EMPREGATICIO(+) = F.ID_VINCULO_EMPREGATICIO\n"
    "   AND FP.ID_FPAS(+) = F.ID_FPAS\n"
    "   AND OS.ID_OCORRENCIA_SEFIP(+) = F.ID_OCORRENCIA_SEFIP\n"
    "   AND CT.ID_CATEGORIA_TRABALHADOR(+) = F.ID_CATEGORIA_TRABALHADOR\n"
    "   AND SG.ID_SEGURADORA(+) = F.ID_SEGURADORA\n"
    "   AND RE.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "   AND TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE\n"
    "   AND TE.CODIGO_TIPO_ENTIDADE = 10\n"
    "   AND F.ID_ENTIDADE = :ID_ENTIDADE\n"
    "   AND (:CODIGO_RE = 0 OR F.CODIGO_RE = :CODIGO_RE)\n"
    "   AND (:CODIGO_EMPRESA = 0 OR F.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
    "   AND F.TIPO = 'TR'\n"
    " ORDER BY F.DATA_DEMISSAO DESC";

// True for a changed record as well as a new one; the save button, saving and closing all rest on
// this test.
bool editando(const db::Dataset& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// Dereferences F_Entidade2_Detalhe without a test, so the caller has to check that pointer first,
// as EntidadeAtiva and AtualizaParametros do.
db::Dataset& dadosEntidade() { return F_Entidade2_Detalhe->qryEntidade; }

}  // namespace

// The order matters: CriaControles hands dsFuncionario and the other sources to the controls, so
// CriaDatasets must have made them. The first query comes after both, because AbreQuery asks
// Paginas which pages exist.
TF_Entidade2_Terceiro::TF_Entidade2_Terceiro(QWidget* owner) : TF_DetailGrid2(owner, "F_Entidade2_Terceiro") {
    setCaption(QStringLiteral("Terceiro"));
    CriaDatasets();
    CriaControles();
    staff::EscondeNovo(*this);
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    // Closing puts the window back on the personal data page and closes the company list;
    // AbreQuery opens that list again for the next record it loads.
    OnClose = [this](ui::CloseAction&) {
        AvisaReferencias();
        PageControl3->setActivePage(TabSheet4);
        qryFuncEmpresa.Close();
    };
    OnDestroy = [this] {
        if (F_Entidade2_Terceiro == this) F_Entidade2_Terceiro = nullptr;
    };
    PageControl3->setActivePage(TabSheet4);
    // The two zeros leave the record number and company filters off, so the entity alone selects
    // the rows and the latest one by dismissal date is current. With no entity window, or its
    // query closed, nothing is loaded here.
    if (F_Entidade2_Detalhe && dadosEntidade().Active()) AbreQuery(dadosEntidade().FieldByName("ID_ENTIDADE").AsFloat(), 0, 0);
    resize(1000, 620);
}

// Repeats the test of OnDestroy, which covers a window deleted without that event having run.
TF_Entidade2_Terceiro::~TF_Entidade2_Terceiro() {
    if (F_Entidade2_Terceiro == this) F_Entidade2_Terceiro = nullptr;
    // The references window has a global pointer as well. It is cleared just when it refers to the
    // one held by this window; if both are null the assignment changes nothing.
    if (F_Entidade2_Funcionario_Referencias == referencias_) F_Entidade2_Funcionario_Referencias = nullptr;
}

// A missing entity window or a closed entity query counts as inactive, so FormShow then locks the
// record instead of leaving it editable.
bool TF_Entidade2_Terceiro::EntidadeAtiva() const {
    return F_Entidade2_Detalhe && dadosEntidade().Active() && dadosEntidade().FieldByName("ATIVA").AsFloat() != 0;
}

// A closed or empty query counts as not dismissed. The tests run left to right, so the field is
// read only once there is a row.
bool TF_Entidade2_Terceiro::Demitido() const {
    // The cast serves to call the query's reading methods from a const method; nothing is changed
    // through it.
    auto& q = const_cast<db::Query&>(qryFuncionario);
    return q.Active() && !q.IsEmpty() && !q.FieldByName("DATA_DEMISSAO").IsNull();
}

void TF_Entidade2_Terceiro::CriaDatasets() {
    qryFuncionario.Name = "qryFuncionario";
    // Posted changes are held in memory until they are applied, and then go to the database
    // through the statements of usqlFuncionario, since the joined select is not a single table to
    // write to.
    qryFuncionario.CachedUpdates = true;
    qryFuncionario.SQL.Add(kSelectTerceiro);
    {
        // A copy, because the rights are appended to it and the list in ColunasTerceiro is shared
        // by all its callers.
        std::vector<std::string> colunas = staff::ColunasTerceiro();
        for (const staff::Direito& d : staff::Direitos())
            if (d.novoTerceiro) colunas.push_back(d.coluna);
        // The birth date is not taken from the worker's own column: both statements write
        // NASCIMENTO_ENTIDADE, the date the select reads from the entity, into DATA_NASCIMENTO.
        // The dismissal cause is set by the UPDATE alone, so a new record is inserted without it.
        std::string cols = "CODIGO_FUNCIONARIO, DATA_NASCIMENTO", vals = ":CODIGO_FUNCIONARIO, :NASCIMENTO_ENTIDADE",
                    sets = "DATA_NASCIMENTO = :NASCIMENTO_ENTIDADE, ID_CAUSA_DEMISSAO = :ID_CAUSA_DEMISSAO";
        // Builds three lists in step. For NOME, cols gains ", NOME", vals gains ", :NOME" and sets
        // gains ", NOME = :NOME". For CODIGO_SECAO the first two grow the same way, but sets is
        // left as it was. Columns and values must stay in the same order, as the INSERT pairs them
        // by position.
        for (const std::string& c : colunas) {
            cols += ", " + c;
            // This column always starts as a literal 0, whatever the field holds. As it is also
            // one of the insert-only columns, the UPDATE never touches it.
            vals += c == "ALTERAR_FINANCEIRO_MATRICULA" ? std::string(", 0") : ", :" + c;
            // Must come after cols and vals have been extended, otherwise the column would be
            // missing from the INSERT as well.
            if (staff::SoNaInclusaoTerceiro(c)) continue;
            // On an update a null LIBERACAO_MODO is stored as 'N'; the INSERT passes the field as
            // it is.
            sets += ", " + c + (c == "LIBERACAO_MODO" ? std::string(" = NVL(:LIBERACAO_MODO, 'N')") : " = :" + c);
        }
        usqlFuncionario.InsertSQL.setText("INSERT /*PRG #4376*/ INTO MERIX_RH.FUNCIONARIO (" + cols + ") VALUES (" + vals + ")");
        // The row is found by the OLD_ value, the key as it was read, and CODIGO_FUNCIONARIO is
        // not among the columns set, so an update cannot renumber a worker.
        usqlFuncionario.ModifySQL.setText("UPDATE /*PRG #4376*/ MERIX_RH.FUNCIONARIO SET " + sets +
                                          " WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
        usqlFuncionario.DeleteSQL.setText(
            "DELETE /*PRG #4376*/ FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
    }
    qryFuncionario.UpdateObject = &usqlFuncionario;
    dsFuncionario = new ui::TDataSource("dsFuncionario", this, &qryFuncionario);
    MainTable = &qryFuncionario;
    // The defaults of a new record are filled in right after the insert starts, before the user
    // sees it; AntesDeGravar then runs at each post, for new and changed records alike.
    qryFuncionario.AfterInsert = [this](db::Dataset& ds) { NovoTerceiro(ds); };
    qryFuncionario.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    // Runs when applying the cached changes fails. The database message is shown to the user and
    // uaAbort ends the apply instead of skipping the row or trying it again.
    qryFuncionario.OnUpdateError = [](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        ui::Messages::MessageBox(std::string("Erro durante a gravação dos dados.\r") + e.what(),
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        action = db::uaAbort;
    };
    // A dismissed record keeps "&Grava" as it is.
    dsFuncionario->OnDataChange = [this](db::DataSource&, db::Field*) {
        // The button follows the dataset state: on while the record is in edit or insert, off
        // while it is just being browsed.
        if (!Demitido()) B_Grava->setEnabled(editando(qryFuncionario));
    };
    // A state change names no field, so null is passed on; the data-change handler ignores that
    // argument. Without this link the button would not follow a change of state that alters no
    // data.
    dsFuncionario->OnStateChange = [this](db::DataSource& ds) { dsFuncionario->OnDataChange(ds, nullptr); };

    // A fixed list of six rows taken from DUAL, so no table is behind it. The codes are text, '1'
    // to '6', and are the values stored in TIPO_DEFICIENCIA. AtualizaParametros opens it.
    qryTipoDeficiencia.Name = "qryTipoDeficiencia";
    qryTipoDeficiencia.SQL.Add(
        "SELECT '1' TIPO_DEFICIENCIA, 'Fisíca' DESCRICAO FROM DUAL UNION ALL SELECT '2', 'Auditiva' FROM DUAL "
        "UNION ALL SELECT '3', 'Visual' FROM DUAL UNION ALL SELECT '4', 'Mental' FROM DUAL "
        "UNION ALL SELECT '5', 'Múltipla' FROM DUAL UNION ALL SELECT '6', 'Reabilitado' FROM DUAL");
    dsTipoDeficiencia = new ui::TDataSource("dsTipoDeficiencia", this, &qryTipoDeficiencia);

    qryFuncEmpresa.Name = "qryFuncEmpresa";
    // The companies linked to one worker. AbreQuery gives the parameter and reopens it whenever
    // another record is loaded.
    qryFuncEmpresa.SQL.Add(
        "SELECT /*PRG #4376*/ FE.SEQUENCIAL_FUNCIONARIO_EMPRESA, FE.CODIGO_EMPRESA, FE.CODIGO_FUNCIONARIO, "
        "E.RAZAO_SOCIAL, E.CGC FROM MERIX_RH.FUNCIONARIO_EMPRESA FE, MERIX_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA = FE.CODIGO_EMPRESA AND FE.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
        "ORDER BY FE.CODIGO_EMPRESA");
    dsFuncEmpresa = new ui::TDataSource("dsFuncEmpresa", this, &qryFuncEmpresa);
    qryFuncDependente.Name = "qryFuncDependente";
    // Outer joins: a dependant without nationality or marital status is still listed.
    qryFuncDependente.SQL.Add(
        "SELECT /*PRG #4376*/ D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.NOME, D.CPF, D.DATA_NASCIMENTO, D.GRAU_PARENTESCO, "
        "N.DESCRICAO DESCRICAO_NACIONALIDADE, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL "
        "FROM MERIX_RH.DEPENDENTE D, MERIX_RH.NACIONALIDADE N, MERIX_RH.ESTADO_CIVIL EC "
        "WHERE N.ID_NACIONALIDADE(+) = D.ID_NACIONALIDADE AND EC.ID_ESTADO_CIVIL(+) = D.ID_ESTADO_CIVIL "
        "AND D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY D.ID_DEPENDENTE");
    // The mask comes from the configuration and is put on the field again after each opening, so a
    // changed setting shows the next time the dependants are read.
    qryFuncDependente.AfterOpen = [](db::Dataset& ds) {
        ds.FieldByName("CPF").EditMask = U_MERIX::BuscaConfig("MASCARA_CPF").asString();
    };
    dsFuncDependente = new ui::TDataSource("dsFuncDependente", this, &qryFuncDependente);

    // The whole observation is read and written back: a change of another column keeps it intact.
    qryReferencias.Name = "qryReferencias";
    // The references are edited in memory too; the three statements below write them when the
    // changes are applied.
    qryReferencias.CachedUpdates = true;
    qryReferencias.SQL.Add(
        "SELECT /*PRG #4376*/ R.CODIGO_FUNCIONARIO, R.ID_FUNCIONARIO_REFERENCIA, R.REFERENCIA, R.NOME, R.FONE1, R.FONE2, "
        "R.OBSERVACAO, DECODE(R.REFERENCIA, 'P', 'Pessoal', 'Comercial') DESCRICAO_REFERENCIA "
        "FROM MERIX_RH.FUNCIONARIO_REFERENCIA R WHERE R.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
        "ORDER BY R.ID_FUNCIONARIO_REFERENCIA");
    // DESCRICAO_REFERENCIA is left out on purpose of all the statements: it is computed by the
    // select from REFERENCIA and has no column of its own in this table.
    updReferencias.InsertSQL.setText(
        "INSERT /*PRG #4376*/ INTO MERIX_RH.FUNCIONARIO_REFERENCIA (CODIGO_FUNCIONARIO, ID_FUNCIONARIO_REFERENCIA, "
        "REFERENCIA, NOME, FONE1, FONE2, OBSERVACAO) VALUES (:CODIGO_FUNCIONARIO, :ID_FUNCIONARIO_REFERENCIA, "
        ":REFERENCIA, :NOME, :FONE1, :FONE2, :OBSERVACAO)");
    updReferencias.ModifySQL.setText(
        "UPDATE /*PRG #4376*/ MERIX_RH.FUNCIONARIO_REFERENCIA SET CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO, "
        "ID_FUNCIONARIO_REFERENCIA = :ID_FUNCIONARIO_REFERENCIA, REFERENCIA = :REFERENCIA, NOME = :NOME, FONE1 = :FONE1, "
        "FONE2 = :FONE2, OBSERVACAO = :OBSERVACAO WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA");
    updReferencias.DeleteSQL.setText(
        "DELETE /*PRG #4376*/ FROM MERIX_RH.FUNCIONARIO_REFERENCIA WHERE ID_FUNCIONARIO_REFERENCIA = "
        ":OLD_ID_FUNCIONARIO_REFERENCIA");
    qryReferencias.UpdateObject = &updReferencias;
    // The key is drawn from the sequence as soon as the row is inserted, so a row later cancelled
    // leaves a gap in the numbers. The owner is copied from the current worker, which must
    // therefore have its CODIGO_FUNCIONARIO by then. A new reference starts as 'P', personal.
    qryReferencias.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_FUNCIONARIO_REFERENCIA").AsFloat(U_MERIX::ProximoSequencial("MERIX_RH.SQ_FUNCIONARIO_REFERENCIA"));
        ds.FieldByName("CODIGO_FUNCIONARIO").AsVariant(qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
        ds.FieldByName("REFERENCIA").AsString("P");
    };
    // Repeats the DECODE of the select for rows not read again from the database: 'P' gives
    // "Pessoal" and anything else, an empty value included, gives "Comercial". Both places must
    // change together if a new kind is added.
    qryReferencias.BeforePost = [](db::Dataset& ds) {
        ds.FieldByName("DESCRICAO_REFERENCIA").AsString(ds.FieldByName("REFERENCIA").AsString() == "P" ? "Pessoal" : "Comercial");
    };
    dsReferencias = new ui::TDataSource("dsReferencias", this, &qryReferencias);

    // The history is kept by entity, not by worker, so all records of the same entity show the
    // same rows, newest first.
    Q_Historico.Name = "Q_Historico";
    Q_Historico.SQL.Add(
        "SELECT /*PRG #4376*/ H.ID_HISTORICO_BLOQUEIO_TRANSP, H.CODIGO_EQUIPAMENTO, H.ID_ENTIDADE, H.DATA_HISTORICO_BLOQUEIO, "
        "H.DATA_CRIACAO, H.USUARIO_CRIACAO, H.SITUACAO, H.MOTIVO, DECODE(H.SITUACAO, 'D', 'Desbloqueado', 'Bloqueado') "
        "DESCRICAO_SITUACAO FROM MERIX_FIS.HISTORICO_BLOQUEIO_TRANSPORTE H WHERE H.ID_ENTIDADE = :ID_ENTIDADE "
        "ORDER BY H.ID_HISTORICO_BLOQUEIO_TRANSP DESC");
    dsHistorico = new ui::TDataSource("dsHistorico", this, &Q_Historico);

    Q_Arquivo.Name = "Q_Arquivo";
    staff::PreparaArquivos(Q_Arquivo, Upd_Arquivo, true);
    dsArquivo = new ui::TDataSource("dsArquivo", this, &Q_Arquivo);
}

// The edits, dates and descriptions under `raiz` (a page, made with the window or when first
// shown) bound to the record.
void TF_Entidade2_Terceiro::LigaCampos(QWidget* raiz) {
    // Edits bound to the record; "upper" ones take capitals.
    struct Campo {
        // Object name of the edit in the form. Controls are found by this text, so an edit renamed
        // in the form would be skipped in silence and stay unbound.
        const char* nome;
        // A field of qryFuncionario, which may come from a joined table. CODIGO_NACIONALIDADE, for
        // example, is read from NACIONALIDADE, while the statements of usqlFuncionario write
        // ID_NACIONALIDADE.
        const char* coluna;
        bool maiusculas;
    };
    // One table for all pages: each call of LigaCampos binds the entries found under its own page
    // and passes over the rest, so a new edit needs just a line here, wherever it stands.
    const Campo campos[] = {
        {"dbeEmpresa", "CODIGO_EMPRESA", true},          {"dbeFuncao", "CODIGO_FUNCAO", true},
        {"dbeReferencia", "REFERENCIA_NUMERICA", true},  {"dbeLocalNascimento", "LOCAL_NASCIMENTO", true},
        {"dbeUFNascimento", "UF_NASCIMENTO", true},      {"dbeNacionalidade", "CODIGO_NACIONALIDADE", false},
        {"dbeNacionalidadeMae", "CODIGO_NACIONALIDADE_MAE", false},
        {"dbeNacionalidadePai", "CODIGO_NACIONALIDADE_PAI", false},
        {"dbeNaturalizado", "NATURALIZADO", true},       {"dbeEstadoCivil", "CODIGO_ESTADO_CIVIL", false},
        {"dbeNomeConjuge", "NOME_CONJUGE", true},        {"dbeNomeMae", "NOME_MAE", true},
        {"dbeNomePai", "NOME_PAI", true},                {"dbeCorRaca", "CODIGO_COR_RACA", false},
        {"dbeOrgaoEmissorRG", "ORGAO_EMISSOR_RG", true}, {"dbeUFEmissaoRG", "UF_EMISSAO_RG", true},
        {"dbeNumeroCarteira", "NUMERO_CARTEIRA_TRABALHO", true}, {"dbeSerieCarteira", "SERIE_CARTEIRA_TRABALHO", true},
        {"dbeUFEmissaoCarteira", "UF_EMISSAO_CARTEIRA", true}, {"dbeTituloEleitor", "TITULO_ELEITOR", true},
        {"dbeZonaTitulo", "ZONA_TITULO_ELEITOR", true},  {"dbeSecaoTitulo", "SECAO_TITULO_ELEITOR", true},
        {"dbePisPasep", "NUMERO_PIS", true},             {"dbeReservista", "NUMERO_CARTEIRA_RESERVISTA", true},
        {"dbeCategoriaReservista", "CATEGORIA_RESERVISTA", true}, {"dbeCNH", "CNH", false},
        {"dbeBancoFGTS", "CODIGO_BANCO_FGTS", false},    {"dbeAgenciaFGTS", "CODIGO_AGENCIA_FGTS", false},
        {"dbeDigitoAgenciaFGTS", "DIGITO_AGENCIA_FGTS", false}, {"dbeContaFGTS", "CONTA_FGTS", true},
        {"dbeDigitoContaFGTS", "DIGITO_CONTA_FGTS", false}, {"dbeSeguradora", "ID_SEGURADORA", false},
        {"dbeCodigoSeguro", "CODIGO_SEGURO", false},     {"dbeGrauInstrucao", "CODIGO_GRAU_INSTRUCAO", false},
        {"dbeTipoPagamento", "ID_TIPO_PAGAMENTO", false}, {"dbeBanco", "CODIGO_BANCO", false},
        {"dbeAgencia", "CODIGO_AGENCIA", false},         {"dbeDigitoAgencia", "DIGITO_AGENCIA", false},
        {"dbeContaBancaria", "CONTA_BANCARIA", false},   {"dbeDigitoConta", "DIGITO_CONTA_BANCARIA", false},
        {"dbeVinculo", "CODIGO_VINCULO_EMPREGATICIO", false}, {"dbeCategoria", "ID_CATEGORIA_TRABALHADOR", false},
    };
    for (const Campo& c : campos) {
        // The search goes down through nested panels and group boxes, and asks for the type too: a
        // control of another class with this name gives null.
        auto* e = raiz->findChild<ui::TDBEdit*>(QString::fromLatin1(c.nome));
        if (!e) continue;  // on another page
        e->setDataSource(dsFuncionario);
        e->setDataField(c.coluna);
        if (c.maiusculas) e->setCharCase(ui::TEditCharCase::ecUpperCase);
    }
    const std::pair<const char*, const char*> datas[] = {
        {"dbdDataChegada", "DATA_CHEGADA"},       {"dbdEmissaoRG", "DATA_EMISSAO_RG"},
        {"dbdEmissaoCarteira", "DATA_EMISSAO_CARTEIRA"}, {"dbdValidadeCNH", "DATA_VALIDADE_CNH"},
        {"dbdVigenciaSeguro", "DATA_VIGENCIA_SEGURO"}};
    // Dates have their own control class and so their own table; as above, those on other pages
    // are skipped.
    for (auto [nome, coluna] : datas) {
        auto* e = raiz->findChild<ui::TDBDateEdit*>(QString::fromLatin1(nome));
        if (!e) continue;
        e->setDataSource(dsFuncionario);
        e->setDataField(coluna);
    }
    const std::pair<const char*, const char*> textos[] = {
        {"dbtRazaoSocialEmpresa", "RAZAO_SOCIAL_EMPRESA"}, {"dbtDescricaoFuncao", "DESCRICAO_FUNCAO"},
        {"dbtDescricaoNacionalidade", "DESCRICAO_NACIONALIDADE"},
        {"dbtDescricaoNacionalidadeMae", "DESCRICAO_NACIONALIDADE_MAE"},
        {"dbtDescricaoNacionalidadePai", "DESCRICAO_NACIONALIDADE_PAI"},
        {"dbtDescricaoEstadoCivil", "DESCRICAO_ESTADO_CIVIL"}, {"dbtDescricaoCorRaca", "DESCRICAO_COR_RACA"},
        {"dbtRG", "RG_INSCRICAO"},                         {"dbtNomeBancoFGTS", "NOME_BANCO_FGTS"},
        {"dbtNomeSeguradora", "NOME_SEGURADORA"},          {"dbtDescricaoGrauInstrucao", "DESCRICAO_GRAU_INSTRUCAO"},
        {"dbtDescricaoTipoPagamento", "DESCRICAO_TIPO_PAGAMENTO"}, {"dbtNomeBanco", "NOME_BANCO"},
        {"dbtDescricaoVinculo", "DESCRICAO_VINCULO_EMPREGATICIO"}, {"dbtDescricaoCategoria", "DESCRICAO_CATEGORIA"}};
    // Display texts, mostly descriptions from the joined tables. They change on screen when the
    // exit of a code field writes the new description into the dataset.
    for (auto [nome, coluna] : textos) {
        auto* t = raiz->findChild<ui::TDBText*>(QString::fromLatin1(nome));
        if (!t) continue;
        t->setDataSource(dsFuncionario);
        t->setDataField(coluna);
    }
}

// The documents and identification pages, made when first shown (a save rule that refuses one of
// their fields makes its page first).
void TF_Entidade2_Terceiro::CriaDocumentos() {
    // The Ui object is a local that just holds pointers. The widgets belong to TabSheet3 and
    // outlive it, so the ones needed later are copied to members; until then the page's members
    // have nothing to point to.
    Ui::TF_Entidade2_Terceiro_Documentos d;
    d.setupUi(TabSheet3);
    fw::RotulosSeguemCampos(TabSheet3);
    dbePisPasep = d.dbePisPasep;
    dbeCNH = d.dbeCNH;
    LigaCampos(TabSheet3);
    // Set once the member is assigned and the field is bound, so the exit handler finds both
    // ready.
    dbePisPasep->OnExit = [this] { dbePisPasepExit(); };
    // Has to follow setupUi, because the edits and buttons are looked up by name under the page.
    CriaCodigos(TabSheet3);
}

// Works like CriaDocumentos for its own page, with the account type as the one control bound by
// hand, since LigaCampos deals with edits, dates and texts but not with radio groups.
void TF_Entidade2_Terceiro::CriaIdentificacao() {
    Ui::TF_Entidade2_Terceiro_Identificacao i;
    i.setupUi(TabSheet8);
    fw::RotulosSeguemCampos(TabSheet8);
    dbrgTipoConta = i.dbrgTipoConta;
    LigaCampos(TabSheet8);
    dbrgTipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança"), QStringLiteral("Conta Salário")});
    // Paired with the captions by position: choosing "Conta Poupança", the second, stores "P".
    // Reordering one list without the other would change the meaning of stored accounts.
    dbrgTipoConta->setValues({"C", "P", "S"});
    dbrgTipoConta->setColumns(3);
    dbrgTipoConta->setDataSource(dsFuncionario);
    dbrgTipoConta->setDataField("TIPO_CONTA");
    CriaCodigos(TabSheet8);
}

void TF_Entidade2_Terceiro::CriaControles() {
    PageControl3 = ui::component<ui::TPageControl>(ClientArea, "PageControl3");
    ClientLayout->addWidget(PageControl3, 1);
    // The tabs appear in the order they are added, which the numbers in their names do not follow.
    // The code compares page pointers and not positions, so the order can change without touching
    // PageControl3Change.
    TabSheet4 = PageControl3->addSheet("TabSheet4", QStringLiteral("Dados Pessoais"));
    TabSheet3 = PageControl3->addSheet("TabSheet3", QStringLiteral("Documentos"));
    TabSheet8 = PageControl3->addSheet("TabSheet8", QStringLiteral("Identificação"));
    TabSheet5 = PageControl3->addSheet("TabSheet5", QStringLiteral("Dependentes"));
    TabSheet10 = PageControl3->addSheet("TabSheet10", QStringLiteral("Fotos"));
    tbReferencias = PageControl3->addSheet("tbReferencias", QStringLiteral("Referências"));
    tabBloqueio = PageControl3->addSheet("tabBloqueio", QStringLiteral("Histórico Bloqueio"));

    // The personal data beside the signature and the photo.
    auto* pessoais = new QWidget(TabSheet4);
    pessoais->setObjectName(QStringLiteral("pnlDadosPessoais"));
    Ui::TF_Entidade2_Terceiro_Pessoais p;
    p.setupUi(pessoais);
    auto* linha = new QHBoxLayout(TabSheet4);
    linha->addWidget(pessoais, 1);
    auto* imagens = new QVBoxLayout();
    // Both picture boxes are built by the same steps. `img` is the address of the member to fill,
    // so the new control is stored through it, and comparing it with &imgFoto makes the photo 190
    // high and the signature 80, both 170 wide.
    for (auto [img, grupo, nome, titulo] : {std::tuple{&imgAssinatura, "gbAssinatura", "imgAssinatura", "Assinatura"},
                                             std::tuple{&imgFoto, "gbFoto", "imgFoto", " Foto "}}) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), TabSheet4);
        g->setObjectName(QString::fromLatin1(grupo));
        *img = ui::component<ui::TDBImage>(g, nome);
        (*img)->setFixedSize(170, img == &imgFoto ? 190 : 80);
        (*img)->setFrameShape(QFrame::Box);
        (*img)->setAlignment(Qt::AlignCenter);
        (new QVBoxLayout(g))->addWidget(*img);
        imagens->addWidget(g);
    }
    imagens->addStretch(1);
    linha->addLayout(imagens);
    imgFoto->setToolTip(QStringLiteral("Duplo click para selecionar a foto"));
    // The signature is bound to a column of the record. The photo gets no data source here;
    // CarregaFoto loads it whenever the personal data page is shown.
    imgAssinatura->setDataSource(dsFuncionario);
    imgAssinatura->setDataField("ASSINATURA");
    staff::AoDuploClique(imgFoto, [this] { imgFotoDblClick(); });
    staff::AoDuploClique(imgAssinatura, [this] { imgAssinaturaDblClick(); });

    fw::RotulosSeguemCampos(pessoais);

    // The controls of this page are copied from the local Ui object first, because the loops below
    // and CriaCodigos use the members and not names.
    dbeEmpresa = p.dbeEmpresa;
    sbPesquisaEmpresa = p.sbPesquisaEmpresa;
    dbeFuncao = p.dbeFuncao;
    dbeReferencia = p.dbeReferencia;
    SpeedButton2 = p.SpeedButton2;
    dbrgSituacao = p.dbrgSituacao;
    dbrgSexo = p.dbrgSexo;
    dbchkCasadoBrasileiro = p.dbchkCasadoBrasileiro;
    dbchkDeficienteFisico = p.dbchkDeficienteFisico;
    dblcTipoDeficiencia = p.dblcTipoDeficiencia;
    dbcbGrupoSanguineo = p.dbcbGrupoSanguineo;
    dbeNomeMae = p.dbeNomeMae;
    LigaCampos(pessoais);
    // The numeric reference takes at most six characters.
    dbeReferencia->setMaxLength(6);
    // Captions and stored values are matched by position, so "Ativo" stores "A" and "Desligado"
    // stores "D"; likewise "F" and "M" for the sex.
    for (auto [g, itens, valores, colunas, coluna] :
         {std::tuple{dbrgSituacao, QStringList{QStringLiteral("Ativo"), QStringLiteral("Desligado")}, QStringList{"A", "D"}, 2,
                     "SITUACAO"},
          std::tuple{dbrgSexo, QStringList{QStringLiteral("Feminino"), QStringLiteral("Masculino")}, QStringList{"F", "M"}, 2,
                     "SEXO"}}) {
        g->setItems(itens);
        g->setValues(valores);
        g->setColumns(colunas);
        g->setDataSource(dsFuncionario);
        g->setDataField(coluna);
    }
    // A box stores "1" or "0", which agrees with dbchkDeficienteFisicoClick, where a value other
    // than zero means checked.
    for (auto [c, coluna] : {std::pair{dbchkCasadoBrasileiro, "CASADO_BRASILEIRO"}, std::pair{dbchkDeficienteFisico, "DEFICIENTE_FISICO"}}) {
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(dsFuncionario);
        c->setDataField(coluna);
    }
    dbchkDeficienteFisico->OnClick = [this] { dbchkDeficienteFisicoClick(); };
    // The list shows DESCRICAO and stores TIPO_DEFICIENCIA: picking "Visual" puts '3' in the
    // record. The list source and the data source are different datasets.
    dblcTipoDeficiencia->setListSource(dsTipoDeficiencia);
    dblcTipoDeficiencia->KeyField = "TIPO_DEFICIENCIA";
    dblcTipoDeficiencia->ListField = "DESCRICAO";
    dblcTipoDeficiencia->setDataSource(dsFuncionario);
    dblcTipoDeficiencia->setDataField("TIPO_DEFICIENCIA");
    // The blank first item lets the user take back a blood group already chosen.
    dbcbGrupoSanguineo->setItems({QString(), "A", "A-", "A+", "AB", "AB-", "AB+", "B", "B-", "B+", "O", "O-", "O+"});
    dbcbGrupoSanguineo->setDataSource(dsFuncionario);
    dbcbGrupoSanguineo->setDataField("GRUPO_SANGUINEO");

    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    CriaCodigos(pessoais);
    CriaPaginas();
    // Assigned last, so that adding the sheets above cannot run the page change while its controls
    // are still missing.
    PageControl3->OnChange = [this] { PageControl3Change(); };
    FirstTabField = dbeEmpresa;
}

// The code fields under `raiz` (a page).
void TF_Entidade2_Terceiro::CriaCodigos(QWidget* raiz) {
    // A code search: a first-generation search over `sql` (filtered by :wordsearch) giving column `resultado`.
    auto pesquisa = [](std::string sql, int resultado) {
        // `resultado` counts the columns of the select from 1: in the state search 2 gives the
        // U.F., in the insurer search 1 gives the code. The text is moved into the returned
        // function, which keeps its own copy after this method ends.
        return [sql = std::move(sql), resultado] { return entidade::PesquisaGlobal(sql, resultado, true); };
    };
    // Gives null for an edit that is not on this page, and `add` then drops the whole entry. That
    // is why the list below can name the fields of all pages.
    auto campo = [raiz](const char* nome) { return raiz->findChild<ui::TDBEdit*>(QString::fromLatin1(nome)); };
    auto botao = [raiz](const char* nome) { return raiz->findChild<ui::TSpeedButton*>(QString::fromLatin1(nome)); };
    // An "always" member looks an empty code up as 0, which clears its description.
    auto sempre = [this](const char* descricao, const char* tabela, const char* coluna, const char* chave, const char* campoCodigo) {
        // The names are captured as bare pointers, which is sound for the string literals passed
        // below since they last as long as the program; a temporary string's c_str() would not do.
        return [this, descricao, tabela, coluna, chave, campoCodigo] {
            const db::Field& f = qryFuncionario.FieldByName(campoCodigo);
            qryFuncionario.FieldByName(descricao).AsVariant(
                U_MERIX::BuscaCampo(tabela, coluna, chave, "", db::Value(f.IsNull() ? 0.0 : f.AsFloat())));
        };
    };
    const std::string estado = "SELECT nome \"Nome\", uf \"U.F.\" FROM MERIX_MAT.ESTADO WHERE nome LIKE :wordsearch";
    const std::string banco = "SELECT t.NOME \"Nome\", t.CODIGO_BANCO \"Código\" FROM MERIX_FIN.BANCO t WHERE nome LIKE :wordsearch";
    const std::string nacionalidade = "SELECT descricao \"Descrição\", codigo_nacionalidade \"Código\" FROM MERIX_rh.nacionalidade "
                                      "WHERE descricao LIKE :wordsearch";
    auto add = [this, raiz](fw::CampoCodigo::Config c) {
        // Two tests are needed. Fields found by name are null when on another page, but dbeEmpresa
        // and dbeFuncao are members and still set when the documents page is made later; the
        // ancestor test keeps them from being registered a second time. codigos_ owns the objects,
        // so they live as long as the window keeps them.
        if (c.edit && raiz->isAncestorOf(c.edit)) codigos_.push_back(std::make_unique<fw::CampoCodigo>(std::move(c)));
    };
    // The one search here without a :wordsearch filter, hence the false as last argument. It
    // returns the second column, the company code, and the exit is handled by a method of the
    // window instead of a description lookup.
    add({.edit = dbeEmpresa, .botao = sbPesquisaEmpresa, .saida = [this] { dbeEmpresaExit(); },
         .pesquisa = [] {
             return entidade::PesquisaGlobal("SELECT Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM MERIX_FIS.Empresa ",
                                             2, false);
         }});
    // The company is written only while its field can take the focus; its exit runs either way.
    if (raiz->isAncestorOf(sbPesquisaEmpresa)) sbPesquisaEmpresa->OnClick = [this] { sbPesquisaEmpresaClick(); };
    add({.edit = dbeFuncao, .botao = botao("sbPesquisaFuncao"), .descricao = "DESCRICAO_FUNCAO", .tabela = "MERIX_RH.FUNCAO",
         .coluna = "DESCRICAO", .chave = "CODIGO_FUNCAO",
         .pesquisa = pesquisa("SELECT FU.DESCRICAO \"Descrição\", FU.CODIGO_FUNCAO \"Código\" FROM MERIX_RH.FUNCAO FU "
                              "WHERE descricao LIKE :wordsearch",
                              2)});
    // A state has no description on the form, so the exit is given an empty function: the typed
    // U.F. is left as it is.
    for (auto [e, b] : {std::pair{"dbeUFNascimento", "sbPesquisaUFNascimento"}, std::pair{"dbeUFEmissaoRG", "sbPesquisaUFEmissaoRG"},
                        std::pair{"dbeUFEmissaoCarteira", "sbPesquisaUFEmissaoCarteira"}})
        add({.edit = campo(e), .botao = botao(b), .saida = [] {}, .pesquisa = pesquisa(estado, 2)});
    // The three nationalities share the table and the search, and differ in the description they
    // fill in, so the mother's code never overwrites the worker's text.
    for (auto [e, b, d] : {std::tuple{"dbeNacionalidade", "sbPesquisaNacionalidade", "DESCRICAO_NACIONALIDADE"},
                           std::tuple{"dbeNacionalidadeMae", "sbPesquisaNacionalidadeMae", "DESCRICAO_NACIONALIDADE_MAE"},
                           std::tuple{"dbeNacionalidadePai", "sbPesquisaNacionalidadePai", "DESCRICAO_NACIONALIDADE_PAI"}})
        add({.edit = campo(e), .botao = botao(b), .descricao = d, .tabela = "MERIX_rh.nacionalidade", .coluna = "Descricao",
             .chave = "codigo_nacionalidade", .pesquisa = pesquisa(nacionalidade, 2)});
    add({.edit = campo("dbeCorRaca"), .botao = botao("sbPesquisaCorRaca"), .descricao = "DESCRICAO_COR_RACA",
         .tabela = "MERIX_rh.cor_raca", .coluna = "Descricao", .chave = "codigo_cor_raca",
         .pesquisa = pesquisa("SELECT descricao \"Descrição\", codigo_cor_raca \"Código\" FROM MERIX_rh.cor_raca "
                              "WHERE descricao LIKE :wordsearch",
                              2)});
    add({.edit = campo("dbeEstadoCivil"), .botao = botao("sbPesquisaEstadoCivil"),
         .saida = sempre("DESCRICAO_ESTADO_CIVIL", "MERIX_rh.estado_civil", "Descricao", "codigo_estado_civil",
                         "CODIGO_ESTADO_CIVIL"),
         .pesquisa = pesquisa("SELECT descricao \"Descrição\", codigo_estado_civil \"Código\" FROM MERIX_rh.estado_civil "
                              "WHERE descricao LIKE :wordsearch",
                              2)});
    add({.edit = campo("dbeGrauInstrucao"), .botao = botao("sbPesquisaGrauInstrucao"), .descricao = "DESCRICAO_GRAU_INSTRUCAO",
         .tabela = "MERIX_RH.GRAU_INSTRUCAO", .coluna = "DESCRICAO", .chave = "CODIGO_GRAU_INSTRUCAO",
         .pesquisa = pesquisa("SELECT t.descricao \"Descrição\", t.codigo_grau_instrucao \"Código\" FROM MERIX_rh.GRAU_INSTRUCAO t "
                              "WHERE descricao LIKE :wordsearch",
                              2)});
    add({.edit = campo("dbeTipoPagamento"), .botao = botao("sbPesquisaTipoPagamento"), .descricao = "DESCRICAO_TIPO_PAGAMENTO",
         .tabela = "MERIX_RH.TIPO_PAGAMENTO", .coluna = "Descricao", .chave = "ID_TIPO_PAGAMENTO",
         .pesquisa = pesquisa("SELECT t.descricao \"Descrição\", t.id_tipo_pagamento \"Código\" FROM MERIX_rh.tipo_pagamento t "
                              "WHERE descricao LIKE :wordsearch",
                              2)});
    add({.edit = campo("dbeBanco"), .botao = botao("sbPesquisaBanco"), .descricao = "NOME_BANCO", .tabela = "MERIX_FIN.BANCO",
         .coluna = "NOME", .chave = "CODIGO_BANCO", .pesquisa = pesquisa(banco, 2)});
    add({.edit = campo("dbeVinculo"), .botao = botao("sbPesquisaVinculo"), .descricao = "DESCRICAO_VINCULO_EMPREGATICIO",
         .tabela = "MERIX_RH.VINCULO_EMPREGATICIO", .coluna = "Descricao", .chave = "CODIGO_VINCULO_EMPREGATICIO",
         .pesquisa = pesquisa("SELECT t.descricao \"Nome\", t.codigo_vinculo_empregaticio \"Código\" FROM "
                              "MERIX_rh.VINCULO_EMPREGATICIO t WHERE DESCRICAO LIKE :wordsearch",
                              2)});
    // The list shows the category's code, but the edit is bound to ID_CATEGORIA_TRABALHADOR. The
    // search therefore returns the third column, the id; returning the second would store a code
    // where a key is expected.
    add({.edit = campo("dbeCategoria"), .botao = botao("sbPesquisaCategoria"), .descricao = "DESCRICAO_CATEGORIA",
         .tabela = "MERIX_RH.CATEGORIA_TRABALHADOR", .coluna = "Descricao", .chave = "ID_CATEGORIA_TRABALHADOR",
         .pesquisa = pesquisa("SELECT t.descricao \"Descrição\", t.codigo_categoria_trabalhador \"Código\", "
                              "t.id_categoria_trabalhador \"Chave\" FROM MERIX_rh.categoria_trabalhador t "
                              "WHERE descricao LIKE :wordsearch",
                              3)});
    // Shares the search of the salary bank but looks up on every exit, so emptying the code also
    // empties the bank name beside it.
    add({.edit = campo("dbeBancoFGTS"), .botao = botao("sbPesquisaBancoFGTS"),
         .saida = sempre("NOME_BANCO_FGTS", "MERIX_FIN.BANCO", "NOME", "CODIGO_BANCO", "CODIGO_BANCO_FGTS"),
         .pesquisa = pesquisa(banco, 2)});
    // Here the id is the first column of the select, so the result is 1 and not 2 as in most of
    // the other searches.
    add({.edit = campo("dbeSeguradora"), .botao = botao("sbPesquisaSeguradora"),
         .saida = sempre("NOME_SEGURADORA", "MERIX_FIS.SEGURADORA", "NOME", "ID_SEGURADORA", "ID_SEGURADORA"),
         .pesquisa = pesquisa("SELECT S.ID_SEGURADORA \"Código\", S.NOME \"Nome\" FROM MERIX_FIS.SEGURADORA S "
                              "WHERE nome LIKE :wordsearch",
                              1)});
}

// Loads the record and then what hangs on it. 0 for codigo_re or codigo_empresa means no filter on
// that column; id_entidade has no such meaning and must be a real entity. The query is closed
// first, so an edit still open in it does not carry over to the new record.
void TF_Entidade2_Terceiro::AbreQuery(double id_entidade, double codigo_re, double codigo_empresa) {
    qryFuncionario.Close();
    qryFuncionario.ParamByName("ID_ENTIDADE").AsFloat(id_entidade);
    qryFuncionario.ParamByName("CODIGO_RE").AsFloat(codigo_re);
    qryFuncionario.ParamByName("CODIGO_EMPRESA").AsFloat(codigo_empresa);
    qryFuncionario.Open();
    // With no row found the code is 0 and the company list is still reopened, so it cannot go on
    // showing the companies of the record loaded before.
    const double codigo = qryFuncionario.IsEmpty() ? 0 : qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
    qryFuncEmpresa.Close();
    qryFuncEmpresa.ParamByName("CODIGO_FUNCIONARIO").AsFloat(codigo);
    qryFuncEmpresa.Open();
    // Dependants are read again here just when their page has been made; otherwise the query is
    // spared.
    if (Paginas->Construida(TabSheet5)) AbreDependentes();
}

void TF_Entidade2_Terceiro::AtualizaParametros() {
    PageControl3->setActivePage(TabSheet4);
    // A new or missing record has no name of its own to show, so the caption takes the entity's
    // code and name; a stored one gives its own, as in "Terceiro: 123 - NAME". Without the entity
    // window the caption of a new record stays as it was.
    if (qryFuncionario.State() == db::dsInsert || qryFuncionario.IsEmpty()) {
        if (F_Entidade2_Detalhe)
            setCaption(QString::fromStdString("Terceiro: " + dadosEntidade().FieldByName("CODIGO_ENTIDADE").AsString() + " - " +
                                              dadosEntidade().FieldByName("NOME").AsString()));
    } else {
        setCaption(QString::fromStdString("Terceiro: " + qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsString() + " - " +
                                          qryFuncionario.FieldByName("NOME").AsString()));
    }
    qryTipoDeficiencia.Close();
    qryTipoDeficiencia.Open();
    // Called directly because loading another record is not a click, and the deficiency type would
    // otherwise keep the visibility of the previous one.
    dbchkDeficienteFisicoClick();
}

void TF_Entidade2_Terceiro::dbchkDeficienteFisicoClick() {
    // A closed query gives a null pointer instead of a field lookup. Null, an absent field and 0
    // all hide the type of deficiency; any other number shows it.
    const db::Field* f = qryFuncionario.Active() ? qryFuncionario.FindField("DEFICIENTE_FISICO") : nullptr;
    dblcTipoDeficiencia->setVisible(f && !f->IsNull() && f->AsFloat() != 0);
}

void TF_Entidade2_Terceiro::FormShow() {
    TF_DetailGrid2::FormShow();
    mostrada_ = true;
    PageControl3->setActivePage(TabSheet4);
    // Called by hand so that the photo and the FPAS default are handled even if the page was
    // already the active one. It may put the record into edit, which the end of this method allows
    // for.
    PageControl3Change();
    AtualizaParametros();
    // An empty query is treated like an insert, so the company can be chosen in both cases; on a
    // stored record the field and its search are locked.
    const bool novo = qryFuncionario.State() == db::dsInsert || qryFuncionario.IsEmpty();
    dbeEmpresa->setEnabled(novo);
    sbPesquisaEmpresa->setEnabled(novo);
    if (novo && dbeEmpresa->isVisible()) dbeEmpresa->setFocus(Qt::OtherFocusReason);
    // Read again for the record as the show leaves it, where their page was made.
    if (Paginas->Construida(tbReferencias)) AbreReferencias();
    if (Paginas->Construida(tabBloqueio)) AbreHistorico();
    const bool ativa = EntidadeAtiva();
    // Sets the whole client area to one state, which also undoes the company lock made above. The
    // exceptions have to come after it.
    U_MERIX::HabilitaControles(ClientArea, ativa);
    U_MERIX::HabilitaControles(ToolBar1, ativa);
    // An inactive entity locks the pictures and the blood group too, not only the data controls.
    for (QWidget* w : {static_cast<QWidget*>(imgFoto), static_cast<QWidget*>(imgAssinatura),
                       static_cast<QWidget*>(dbcbGrupoSanguineo), static_cast<QWidget*>(grdArquivo)})
        if (w) w->setEnabled(ativa);
    if (ativa) {
        // The company's search stays with its field: a stored record keeps its company.
        sbPesquisaEmpresa->setEnabled(novo);
        // Enabling the toolbar also enabled the save button, though the user has changed nothing
        // yet. The next data or state change turns it on again, except for a dismissed record,
        // which the data-change handler skips.
        B_Grava->setEnabled(false);
    } else {
        // Locking the toolbar disabled the exit button with the rest; the user still needs it to
        // leave.
        B_Sair->setEnabled(true);
    }
    // Has the last word on the company field: open for a new record of an active entity, closed
    // for a stored record or an inactive entity.
    dbeEmpresa->setEnabled(novo && ativa);
    // Must stay last. FormCloseQuery compares the record with this snapshot, so defaults and the
    // FPAS filled in during the show have to be in it, or closing an untouched window would count
    // them as changes by the user.
    mostrados_.Guarda(qryFuncionario);
}

void TF_Entidade2_Terceiro::PageControl3Change() {
    Paginas->Garante(PageControl3->ActivePage());  // shown by code before the window shows
    if (PageControl3->ActivePage() == TabSheet10) {
        // The files are read on the first visit to the page; coming back to it keeps the open
        // query and does not read them again.
        if (!Q_Arquivo.Active()) AbreArquivos();
        return;
    }
    if (PageControl3->ActivePage() != TabSheet4) return;
    CarregaFoto();
    // Without a row there is no field to test or fill. A record being inserted passes, even while
    // the query reports itself empty.
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) return;
    // The default is offered only where no FPAS is set, and a dismissed worker or an inactive
    // entity is never put into edit just by looking at the page.
    if (!qryFuncionario.FieldByName("CODIGO_FPAS").IsNull() || Demitido() || !EntidadeAtiva()) return;
    const auto [codigo, descricao] = staff::FpasDaEmpresa(qryFuncionario.FieldByName("CODIGO_EMPRESA").AsVariant());
    // A company without an FPAS leaves the record in browse, so this test must come before the
    // Edit call.
    if (codigo.isNull()) return;
    // A new record is already in insert and must not be switched to edit. On a stored one this
    // raises the state change that enables the save button.
    if (!editando(qryFuncionario)) qryFuncionario.Edit();
    // Code and description are set together, so that the pair agrees without reading the record
    // again; both are joined columns of the select.
    qryFuncionario.FieldByName("CODIGO_FPAS").AsVariant(codigo);
    qryFuncionario.FieldByName("DESCRICAO_FPAS").AsVariant(descricao);
}

void TF_Entidade2_Terceiro::B_GravaClick() {
    // Comes before the state test, so an edit begun by a field's exit is still saved.
    ExecutaOnExit();
    if (!editando(qryFuncionario)) return;
    // The window ends with mrOk only when the save reports success. On false no modal result is
    // set here, so the user stays on the record and can correct it.
    if (GravaTerceiro()) {
        // The record now exists with its company, which from here on is locked as FormShow does
        // for stored ones.
        dbeEmpresa->setEnabled(false);
        sbPesquisaEmpresa->setEnabled(false);
        setModalResult(ui::mrOk);
    }
}

// Asks nothing itself; the question about unsaved changes belongs to FormCloseQuery.
void TF_Entidade2_Terceiro::B_SairClick() { setModalResult(ui::mrCancel); }

void TF_Entidade2_Terceiro::FormCloseQuery(bool& podeFechar) {
    podeFechar = true;
    // With nothing in edit there is nothing to lose, and a dismissed record closes without a
    // question even if it was put into edit.
    if (!editando(qryFuncionario) || Demitido()) return;
    // A record put into edit by the show (its FPAS filled in), or a new one with its defaults, left
    // as it was asks nothing.
    if (!mostrados_.Alterado(qryFuncionario)) return;
    // podeFechar is passed by reference, so the answer to the question decides whether the window
    // closes; the function given is what saves the record if the user wants that.
    staff::PerguntaAoFechar(podeFechar, *this, [this] { GravaTerceiro(); });
}
