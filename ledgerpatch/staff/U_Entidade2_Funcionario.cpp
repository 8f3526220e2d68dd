// The employee window: datasets, pages, showing a record read-only or editable, page changes and
// closing.
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include "framework/Rotinas.h"
#include "framework/Telas.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/Comum.h"
#include "ledgerpatch/staff/Direitos.h"
#include "ledgerpatch/staff/RegistroFuncionario.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Funcionario_Documentos.h"
#include "ui_U_Entidade2_Funcionario_Geral.h"
#include "ui_U_Entidade2_Funcionario_Identificacao.h"
#include "ui_U_Entidade2_Funcionario_Manutencao.h"

// Shows one employment of an entity for reading, editing and saving. The constructor creates the
// datasets, then the controls bound to them, and last opens the query for the entity held by the
// detail window. The record travels from one joined query through dsFuncionario to the pages, and
// goes back through cached updates whose statements are built from a column list. Pages other than
// the general one are built on first need, so code that touches them first asks whether they
// exist. Showing the window and changing page both end in HabilitaPorEntidade, which works out
// again what may be edited.
TF_Entidade2_Funcionario* F_Entidade2_Funcionario = nullptr;

namespace staff {

// The columns the record's update object writes besides CODIGO_FUNCIONARIO, DATA_NASCIMENTO and
// the rights of the rights table. The photo, its file name and the signature have updates of their own.
const std::vector<std::string>& ColunasFuncionario() {
    // Built on the first call and shared by reference afterwards, so a caller that needs more
    // names takes a copy, as CriaDatasets does. Each name is used both as a table column and as a
    // parameter name, so it must match a field that the select returns.
    static const std::vector<std::string> c = {
        "CODIGO_EMPRESA", "ID_ENTIDADE", "NOME", "USERNAME", "CODIGO_RE", "DATA_ADMISSAO", "DATA_DEMISSAO",
        "SITUACAO", "TIPO", "CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO", "CODIGO_FUNCAO", "REFERENCIA_NUMERICA",
        "SEXO", "CASADO_BRASILEIRO", "NATURALIZADO", "NOME_PAI", "NOME_MAE", "NOME_CONJUGE", "LOCAL_NASCIMENTO",
        "UF_NASCIMENTO", "DATA_CHEGADA", "GRUPO_SANGUINEO", "DEFICIENTE_FISICO", "TIPO_DEFICIENCIA",
        "ID_NACIONALIDADE", "ID_NACIONALIDADE_PAI", "ID_NACIONALIDADE_MAE", "ID_COR_RACA", "ID_ESTADO_CIVIL",
        "ID_GRAU_INSTRUCAO", "NUMERO_PIS", "ORGAO_EMISSOR_RG", "DATA_EMISSAO_RG", "UF_EMISSAO_RG", "CNH",
        "DATA_VALIDADE_CNH", "ID_SEGURADORA", "CODIGO_SEGURO", "DATA_VIGENCIA_SEGURO",
        "NUMERO_CARTEIRA_TRABALHO", "SERIE_CARTEIRA_TRABALHO", "DATA_EMISSAO_CARTEIRA", "UF_EMISSAO_CARTEIRA",
        "NUMERO_CARTEIRA_RESERVISTA", "CATEGORIA_RESERVISTA", "TITULO_ELEITOR", "ZONA_TITULO_ELEITOR",
        "SECAO_TITULO_ELEITOR", "ID_TIPO_FOLHA", "ID_SINDICATO", "ID_TIPO_FUNCIONARIO", "ID_CARGO",
        "ESTAGIARIO", "ID_HORARIO_TRABALHO", "ID_TIPO_PAGAMENTO", "CODIGO_BANCO", "CODIGO_AGENCIA",
        "DIGITO_AGENCIA", "CONTA_BANCARIA", "DIGITO_CONTA_BANCARIA", "TIPO_CONTA", "ID_VINCULO_EMPREGATICIO",
        "ID_JORNADA_TRABALHO", "ID_FPAS", "ID_OCORRENCIA_SEFIP", "ID_CATEGORIA_TRABALHADOR", "ID_PLANO_SAUDE",
        "SALARIO", "CODIGO_BANCO_FGTS", "CODIGO_AGENCIA_FGTS", "DIGITO_AGENCIA_FGTS", "CONTA_FGTS",
        "DIGITO_CONTA_FGTS", "NUMERO_REGISTRO", "NUMERO_CHAPEIRA", "NUMERO_CARTAO", "NUMERO_FOLHA",
        "TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "APONTAMENTO_BIS", "ID_CAGED_ADMISSAO",
        "DIAS_PRIMEIRO_PERIODO", "DATA_INICIO_EXPERIENCIA", "DATA_FINAL_EXPERIENCIA", "DIAS_PRORROGACAO",
        "DATA_INICIO_PRORROGACAO", "DATA_FINAL_PRORROGACAO", "SALARIO_CONTRATUAL", "PERIODICIDADE_EXAME",
        "DATA_ULTIMO_EXAME", "APRENDIZ", "CONTRIBUICAO_SINDICAL_ADMISSAO", "POSSUI_ADICIONAL_PERICULOSIDAD",
        "POSSUI_ADICIONAL_INSALUBRIDADE", "PERCENTUAL_INSALUBRIDADE", "UTILIZA_VALE_TRANSPORTE",
        "UTILIZA_VALE_REFEICAO", "RECEBE_CESTA_BASICA", "CONTRIBUI_PREVIDENCIA", "CONTRIBUI_MENSALIDADE",
        "CONTRIBUI_CONFEDERATIVA", "CONTRIBUI_SINDICAL", "RECEBE_ADIANTAMENTO_SALARIAL", "RECEBE_HORA_EXTRA",
        "CARTAO_PONTO_AUTOMATICO", "RECEBE_GRATIFICACAO_FUNCAO", "ID_CAUSA_DEMISSAO", "DATA_AVISO_PREVIO",
        "ID_TIPO_AVISO", "ID_CAGED_DEMISSAO", "MOTIVO_DEMISSAO", "CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA",
        "CUSTO_HORA_TERCEIRO", "GERENTE_VENDAS", "ALTERAR_FINANCEIRO_MATRICULA",
    };
    return c;
}

// Written only when the record is inserted.
bool SoNaInclusao(const std::string& c) {
    // The comparison is on the whole name: SALARIO matches and is left out of the UPDATE, while
    // SALARIO_CONTRATUAL does not match and is written each time.
    for (const char* s : {"TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "GERENTE_VENDAS",
                          "ALTERAR_FINANCEIRO_MATRICULA", "APONTAMENTO_BIS", "MOTIVO_DEMISSAO", "SALARIO"})
        if (c == s) return true;
    return false;
}

}  // namespace staff

namespace {

// The (+) joins keep an employment whose lookup code is empty or unknown; only the company join is
// strict, so a row without its company is not returned. Zero in :CODIGO_RE or :CODIGO_EMPRESA
// switches that filter off, and :SEM_REGISTRO = 1 makes the condition false for every row. Oracle
// puts nulls first in a descending order, so an employment with no dismissal date comes before the
// dismissed ones.
const char* const kSelectFuncionario =
    "SELECT /*PRG #4375*/ F.*,\n"
    "       E.CEP, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.E_MAIL, E.FONE, E.UF, E.RG_INSCRICAO, E.CPF_CNPJ,\n"
    "       E.DATA_NASCIMENTO NASCIMENTO_ENTIDADE,\n"
    "       CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA,\n"
    "       EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
    "       FU.DESCRICAO DESCRICAO_FUNCAO,\n"
    "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
    "       NA.CODIGO_NACIONALIDADE, NA.DESCRICAO DESCRICAO_NACIONALIDADE,\n"
    "       NP.CODIGO_NACIONALIDADE CODIGO_NACIONALIDADE_PAI, NP.DESCRICAO DESCRICAO_NACIONALIDADE_PAI,\n"
    "       NM.CODIGO_NACIONALIDADE CODIGO_NACIONALIDADE_MAE, NM.DESCRICAO DESCRICAO_NACIONALIDADE_MAE,\n"
    "       CR.CODIGO_COR_RACA, CR.DESCRICAO DESCRICAO_COR_RACA,\n"
    "       EC.CODIGO_ESTADO_CIVIL, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL,\n"
    "       TF.DESCRICAO DESCRICAO_TIPO_FOLHA, SI.NOME NOME_SINDICATO, TP.DESCRICAO DESCRICAO_TIPO_FUNCIONARIO,\n"
    "       CA.DESCRICAO DESCRICAO_CARGO, CA.NUMERO_CBO, HT.DESCRICAO DESCRICAO_HORARIO_TRABALHO,\n"
    "       GI.CODIGO_GRAU_INSTRUCAO, GI.DESCRICAO DESCRICAO_GRAU_INSTRUCAO,\n"
    "       PG.DESCRICAO DESCRICAO_TIPO_PAGAMENTO, BA.NOME NOME_BANCO, BF.NOME NOME_BANCO_FGTS,\n"
    "       VE.CODIGO_VINCULO_EMPREGATICIO, VE.DESCRICAO DESCRICAO_VINCULO_EMPREGATICIO,\n"
    "       JT.DESCRICAO DESCRICAO_JORNADA_TRABALHO,\n"
    "       FP.CODIGO_FPAS, FP.DESCRICAO DESCRICAO_FPAS, FP.PERCENTUAL PERCENTUAL_FPAS,\n"
    "       OS.CODIGO_OCORRENCIA_SEFIP, OS.DESCRICAO DESCRICAO_OCORRENCIA_SEFIP,\n"
    "       CT.DESCRICAO DESCRICAO_CATEGORIA, PS.DESCRICAO DESCRICAO_PLANO_SAUDE,\n"
    "       GA.CODIGO_CAGED || ' - ' || GA.DESCRICAO DESCRICAO_CAGEDA,\n"
    "       GD.CODIGO_CAGED || ' - ' || GD.DESCRICAO DESCRICAO_CAGEDD,\n"
    "       CD.CODIGO_CAUSA_DEMISSAO || ' - ' || CD.DESCRICAO CAUSA_DEMISSAO,\n"
    "       TA.ID_TIPO_AVISO || ' - ' || TA.DESCRICAO DESCRICAO_TIPO_AVISO,\n"
    "       NVL(F.CANCELAR_ORDEM_COMPRA_GADO, 0) CANCELAR_OC_GADO,\n"
    "       SG.NOME NOME_SEGURADORA\n"
    "  FROM MERIX_RH.FUNCIONARIO F, MERIX_VEN.ENTIDADE E, MERIX_FIS.CONTA_CONTABIL CC, MERIX_FIS.EMPRESA EM,\n"
    "       MERIX_RH.FUNCAO FU, MERIX_GER.OBJETO_CUSTO OC, MERIX_RH.NACIONALIDADE NA, MERIX_RH.NACIONALIDADE NP,\n"
    "       MERIX_RH.NACIONALIDADE NM, MERIX_RH.COR_RACA CR, MERIX_RH.ESTADO_CIVIL EC, MERIX_RH.TIPO_FOLHA TF,\n"
    "       MERIX_RH.SINDICATO SI, MERIX_RH.TIPO_FUNCIONARIO TP, MERIX_RH.CARGO CA, MERIX_RH.HORARIO_TRABALHO HT,\n"
    "       MERIX_RH.GRAU_INSTRUCAO GI, MERIX_RH.TIPO_PAGAMENTO PG, MERIX_FIN.BANCO BA, MERIX_FIN.BANCO BF,\n"
    "       MERIX_RH.VINCULO_EMPREGATICIO VE, MERIX_RH.JORNADA_TRABALHO JT, MERIX_RH.FPAS FP,\n"
    "       MERIX_RH.OCORRENCIA_SEFIP OS, MERIX_RH.CATEGORIA_TRABALHADOR CT, MERIX_RH.PLANO_SAUDE PS,\n"
    "       MERIX_RH.CAGED GA, MERIX_RH.CAGED GD, MERIX_RH.CAUSA_DEMISSAO CD, MERIX_RH.TIPO_AVISO TA,\n"
    "       MERIX_FIS.SEGURADORA SG\n"
    " WHERE E.ID_ENTIDADE(+) = F.ID_ENTIDADE\n"
    "   AND CC.CODIGO_CONTA_CONTABIL(+) = F.CONTA_CONTABIL\n"
    "   AND EM.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
    "   AND FU.CODIGO_FUNCAO(+) = F.CODIGO_FUNCAO\n"
    "   AND OC.CODIGO_OBJETO_CUSTO(+) = F.CODIGO_OBJETO_CUSTO\n"
    "   AND NA.ID_NACIONALIDADE(+) = F.ID_NACIONALIDADE\n"
    "   AND NP.ID_NACIONALIDADE(+) = F.ID_NACIONALIDADE_PAI\n"
    "   AND NM.ID_NACIONALIDADE(+) = F.ID_NACIONALIDADE_MAE\n"
    "   AND CR.ID_COR_RACA(+) = F.ID_COR_RACA\n"
    "   AND EC.ID_ESTADO_CIVIL(+) = F.ID_ESTADO_CIVIL\n"
    "   AND TF.ID_TIPO_FOLHA(+) = F.ID_TIPO_FOLHA\n"
    "   AND SI.ID_SINDICATO(+) = F.ID_SINDICATO\n"
    "   AND TP.ID_TIPO_FUNCIONARIO(+) = F.ID_TIPO_FUNCIONARIO\n"
    "   AND CA.ID_CARGO(+) = F.ID_CARGO\n"
    "   AND HT.ID_HORARIO_TRABALHO(+) = F.ID_HORARIO_TRABALHO\n"
    "   AND GI.ID_GRAU_INSTRUCAO(+) = F.ID_GRAU_INSTRUCAO\n"
    "   AND PG.ID_TIPO_PAGAMENTO(+) = F.ID_TIPO_PAGAMENTO\n"
    "   AND BA.CODIGO_BANCO(+) = F.CODIGO_BANCO\n"
    "   AND BF.CODIGO_BANCO(+) = F.CODIGO_BANCO_FGTS\n"
    "   AND VE.ID_VINCULO_EMPREGATICIO(+) = F.ID_VINCULO_EMPREGATICIO\n"
    "   AND JT.ID_JORNADA_TRABALHO(+) = F.ID_JORNADA_TRABALHO\n"
    "   AND FP.ID_FPAS(+) = F.ID_FPAS\n"
    "   AND OS.ID_OCORRENCIA_SEFIP(+) = F.ID_OCORRENCIA_SEFIP\n"
    "   AND CT.ID_CATEGORIA_TRABALHADOR(+) = F.ID_CATEGORIA_TRABALHADOR\n"
    "   AND PS.ID_PLANO_SAUDE(+) = F.ID_PLANO_SAUDE\n"
    "   AND GA.ID_CAGED(+) = F.ID_CAGED_ADMISSAO\n"
    "   AND GD.ID_CAGED(+) = F.ID_CAGED_DEMISSAO\n"
    "   AND CD.ID_CAUSA_DEMISSAO(+) = F.ID_CAUSA_DEMISSAO\n"
    "   AND TA.ID_TIPO_AVISO(+) = F.ID_TIPO_AVISO\n"
    "   AND SG.ID_SEGURADORA(+) = F.ID_SEGURADORA\n"
    "   AND F.ID_ENTIDADE = :ID_ENTIDADE\n"
    "   AND (:CODIGO_RE = 0 OR F.CODIGO_RE = :CODIGO_RE)\n"
    "   AND (:CODIGO_EMPRESA = 0 OR F.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
    "   AND F.TIPO = 'PR'\n"
    "   AND :SEM_REGISTRO = 0\n"
    " ORDER BY F.DATA_DEMISSAO DESC";

}  // namespace

TF_Entidade2_Funcionario::TF_Entidade2_Funcionario(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Funcionario") {
    setCaption(QStringLiteral("Funcionário"));
    // The datasets come first because CriaControles binds its controls to dsFuncionario, which is
    // created here.
    CriaDatasets();
    PreparaRegistroDemissoes();
    PreparaObjetosCusto();
    PreparaListas();
    PreparaArquivos();
    CriaControles();
    // "&Novo" is not offered: an employment starts by typing into an empty window.
    staff::EscondeNovo(*this);
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    // The record is closed before the company list is read again, so a visible list shows the
    // employment as it was left by this window.
    OnClose = [this](ui::CloseAction&) {
        PageControl1->setActivePage(tsGeral);
        qryFuncionario.Close();
        if (F_Entidade2_Detalhe_Funcionario_Empresa && F_Entidade2_Detalhe_Funcionario_Empresa->isVisible())
            F_Entidade2_Detalhe_Funcionario_Empresa->Reabre();
    };
    // The global is cleared only while it still points at this window; if another instance has
    // taken its place, that pointer must survive.
    OnDestroy = [this] {
        if (F_Entidade2_Funcionario == this) F_Entidade2_Funcionario = nullptr;
    };
    PageControl1->setActivePage(tsGeral);
    // This has to follow CriaControles, since AbreQuery asks Paginas which pages exist. The two
    // zeros mean any register number and any company. Without an open entity the query stays
    // closed.
    if (F_Entidade2_Detalhe && F_Entidade2_Detalhe->qryEntidade.Active())
        AbreQuery(F_Entidade2_Detalhe->qryEntidade.FieldByName("ID_ENTIDADE").AsFloat(), 0, 0);
    resize(900, 600);
}

TF_Entidade2_Funcionario::~TF_Entidade2_Funcionario() {
    // Repeats the test of OnDestroy; when both run, the second finds the pointer already null or
    // owned by another window and does nothing.
    if (F_Entidade2_Funcionario == this) F_Entidade2_Funcionario = nullptr;
}

std::string TF_Entidade2_Funcionario::Config(const char* coluna) const {
    return U_MERIX::BuscaConfig(coluna).asString();
}

bool TF_Entidade2_Funcionario::Administrador() {
    // Either the role or the user name is enough, and the name is compared in capitals, so "merix"
    // and "Merix" both pass. FormShow uses the answer to show or hide the rights page.
    return U_MERIX::UsuarioPossuiRole("MERIX_ADMIN") ||
           QString::fromStdString(U_MERIX::UsuarioAtual()).toUpper() == QStringLiteral("MERIX");
}

bool TF_Entidade2_Funcionario::EntidadeAtiva() const {
    // With no detail window, or with its query closed, the answer is false, so the record is
    // treated like that of an inactive entity and stays locked.
    return F_Entidade2_Detalhe && F_Entidade2_Detalhe->qryEntidade.Active() &&
           F_Entidade2_Detalhe->qryEntidade.FieldByName("ATIVA").AsFloat() != 0;
}

bool TF_Entidade2_Funcionario::Demitido() const {
    // The cast is there only to call the query's non-const methods from a const method. Dismissal
    // is decided by DATA_DEMISSAO and not by SITUACAO; a closed or empty query gives false, so a
    // new employment counts as not dismissed.
    auto& q = const_cast<db::Query&>(qryFuncionario);
    return q.Active() && !q.IsEmpty() && !q.FieldByName("DATA_DEMISSAO").IsNull();
}

void TF_Entidade2_Funcionario::CriaDatasets() {
    qryFuncionario.Name = "qryFuncionario";
    // Posted changes are held in memory until they are applied through usqlFuncionario, which is
    // why giving up a change takes both Cancel and CancelUpdates in FormCloseQuery.
    qryFuncionario.CachedUpdates = true;
    qryFuncionario.SQL.Add(kSelectFuncionario);
    {
        // The copy lets the rights' columns be added without touching the shared list. A right
        // added to the rights table thereby enters the INSERT, and the UPDATE too unless
        // SoNaInclusao names it.
        std::vector<std::string> colunas = staff::ColunasFuncionario();
        for (const staff::Direito& d : staff::Direitos()) colunas.push_back(d.coluna);
        // The three strings start with a first item so that the loop can put a comma before each
        // name. The birth date stored with the employee is taken from the entity's own field,
        // NASCIMENTO_ENTIDADE, both on insert and on update.
        std::string cols = "CODIGO_FUNCIONARIO, DATA_NASCIMENTO", vals = ":CODIGO_FUNCIONARIO, :NASCIMENTO_ENTIDADE",
                    sets = "DATA_NASCIMENTO = :NASCIMENTO_ENTIDADE";
        for (const std::string& c : colunas) {
            // For CNH the three strings gain ", CNH", ", :CNH" and ", CNH = :CNH". Names and
            // values grow in the same pass, which keeps them in matching order whatever the order
            // of the list.
            cols += ", " + c;
            // This column starts as a literal 0 whatever the record holds, and being insert-only
            // it is not touched by a later save here.
            vals += c == "ALTERAR_FINANCEIRO_MATRICULA" ? std::string(", 0") : ", :" + c;
            // The skip stands after the names and values were extended, so an insert-only column
            // is missing from the SET list alone.
            if (staff::SoNaInclusao(c)) continue;
            // An update with an empty LIBERACAO_MODO stores 'N', while the insert passes the value
            // as it is.
            sets += ", " + c + (c == "LIBERACAO_MODO" ? std::string(" = NVL(:LIBERACAO_MODO, 'N')") : " = :" + c);
        }
        usqlFuncionario.InsertSQL.setText("INSERT /*PRG #4375*/ INTO MERIX_RH.FUNCIONARIO (" + cols + ") VALUES (" +
                                          vals + ")");
        // The OLD_ prefix asks for the key as it was read, so the row is found by its stored code.
        usqlFuncionario.ModifySQL.setText("UPDATE /*PRG #4375*/ MERIX_RH.FUNCIONARIO SET " + sets +
                                          " WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
        usqlFuncionario.DeleteSQL.setText(
            "DELETE /*PRG #4375*/ FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
    }
    qryFuncionario.UpdateObject = &usqlFuncionario;
    dsFuncionario = new ui::TDataSource("dsFuncionario", this, &qryFuncionario);
    MainTable = &qryFuncionario;
    // The formats are set after each open because AbreQuery closes and opens this dataset again
    // for every record it shows.
    qryFuncionario.AfterOpen = [](db::Dataset& ds) {
        for (const char* c : {"SALARIO", "SALARIO_CONTRATUAL", "CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA",
                              "CUSTO_HORA_TERCEIRO"})
            ds.FieldByName(c).DisplayFormat = ",#0.00";
        ds.FieldByName("PERCENTUAL_INSALUBRIDADE").DisplayFormat = ",0.00";
    };
    qryFuncionario.AfterInsert = [this](db::Dataset& ds) { NovoFuncionario(ds); };
    qryFuncionario.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    // The user has been told by the time the action is set, so the update is aborted instead of
    // being left to report the same error again.
    qryFuncionario.OnUpdateError = [](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        ui::Messages::MessageBox(std::string("Erro durante a gravação dos dados.\r") + e.what(),
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        action = db::uaAbort;
    };
    // Save follows the dataset: on in edit or insert, off otherwise. For a dismissed record, or
    // while an earlier employment is shown, the button is left alone, since HabilitaPorEntidade
    // has switched it off.
    dsFuncionario->OnDataChange = [this](db::DataSource&, db::Field*) {
        if (!retornando_ && !Demitido())
            B_Grava->setEnabled(qryFuncionario.State() == db::dsEdit || qryFuncionario.State() == db::dsInsert);
    };
    // Entering or leaving edit mode goes through the same handler as a data change, so the rule
    // for the Save button is kept in one place. The field is null because no single field changed.
    dsFuncionario->OnStateChange = [this](db::DataSource& ds) {
        if (dsFuncionario->OnDataChange) dsFuncionario->OnDataChange(ds, nullptr);
    };

    qryParametroFolha.Name = "qryParametroFolha";
    qryParametroFolha.SQL.Add(
        "SELECT /*PRG #4375*/ PERMITE_PERSONALIZAR_FPAS FROM MERIX_RH.PARAMETRO_FOLHA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

namespace {

void Liga(ui::TDataSource* ds, std::initializer_list<std::pair<ui::TDBEdit*, const char*>> campos) {
    // The edits are dereferenced without a test, so this is called only after the page's controls
    // were made and their pointers copied.
    for (auto [e, campo] : campos) {
        e->setDataSource(ds);
        e->setDataField(campo);
    }
}

void LigaDatas(ui::TDataSource* ds, std::initializer_list<std::pair<ui::TDBDateEdit*, const char*>> campos) {
    // Does for date edits what Liga does for plain ones; they are another control type, so the
    // pairs cannot share one list.
    for (auto [d, campo] : campos) {
        d->setDataSource(ds);
        d->setDataField(campo);
    }
}

// The descriptions shown beside the code fields, those of `pagina` only.
void LigaTextos(QWidget* pagina, ui::TDataSource* ds) {
    const std::pair<const char*, const char*> textos[] = {
        {"dbtRazaoSocialEmpresa", "RAZAO_SOCIAL_EMPRESA"}, {"dbtDescricaoObjetoCusto", "DESCRICAO_OBJETO_CUSTO"},
        {"dbtDescricaoConta", "DESCRICAO_CONTA"},          {"dbtDescricaoFuncao", "DESCRICAO_FUNCAO"},
        {"dbtNomeSeguradora", "NOME_SEGURADORA"},          {"dbtDescricaoFPAS", "DESCRICAO_FPAS"},
        {"dbtDescricaoOcorrenciaSefip", "DESCRICAO_OCORRENCIA_SEFIP"},
        {"dbtDescricaoGrauInstrucao", "DESCRICAO_GRAU_INSTRUCAO"}, {"dbtRG", "RG_INSCRICAO"}};
    // Controls are looked up by object name below the given page, and names that the page does not
    // have are skipped. One table can therefore serve pages that are built at different times.
    for (auto [nome, campo] : textos)
        if (auto* t = pagina->findChild<ui::TDBText*>(QString::fromLatin1(nome))) {
            t->setDataSource(ds);
            t->setDataField(campo);
        }
}

}  // namespace

void TF_Entidade2_Funcionario::CriaControles() {
    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    ClientLayout->addWidget(PageControl1, 1);
    tsGeral = PageControl1->addSheet("tsGeral", QStringLiteral("Geral"));
    tsDocumentos = PageControl1->addSheet("tsDocumentos", QStringLiteral("Documentos"));
    tsEmpresaPermitida = PageControl1->addSheet("tsEmpresaPermitida", QStringLiteral("Empresas Permitidas"));
    tsSubordinados = PageControl1->addSheet("tsSubordinados", QStringLiteral("Subordinados"));
    tsObjCusto = PageControl1->addSheet("tsObjCusto", QStringLiteral("Objetos de Custo"));
    tbsPermissoes = PageControl1->addSheet("tbsPermissoes", QStringLiteral("Permissões"));
    tbsFolhaPagamento = PageControl1->addSheet("tbsFolhaPagamento", QStringLiteral("Folha Pagamento"));
    tbsManutencaoInd = PageControl1->addSheet("tbsManutencaoInd", QStringLiteral("Manutenção Industrial"));
    PageControl1->setMultiLine(true);  // every tab's caption whole on the screen

    // The general page shows first; every other page is made when it is first shown or needed.
    Ui::TF_Entidade2_Funcionario_Geral geral;
    // The setup object is a local and goes away at the end of the method; the widgets belong to
    // tsGeral, so the pointers copied below stay valid as long as the page does.
    geral.setupUi(tsGeral);
    dbeCodigo = geral.dbeCodigo;
    dbeEmpresa = geral.dbeEmpresa;
    btnEmpresa = geral.btnEmpresa;
    dbeObjCusto = geral.dbeObjCusto;
    btnObjCusto = geral.btnObjCusto;
    dbeConta = geral.dbeConta;
    btnConta = geral.btnConta;
    dbeFuncao = geral.dbeFuncao;
    btnFuncao = geral.btnFuncao;
    btnUserName = geral.btnUserName;
    dbeUserName = geral.dbeUserName;
    dbeReferencia = geral.dbeReferencia;
    SpeedButton2 = geral.SpeedButton2;
    dbrgSituacao = geral.dbrgSituacao;
    fw::RotulosSeguemCampos(tsGeral);
    // dbeConta shows NUMERO_CONTA, which comes from the joined account table; the column saved
    // with the employee is the key CONTA_CONTABIL.
    Liga(dsFuncionario, {{dbeCodigo, "CODIGO_FUNCIONARIO"}, {dbeEmpresa, "CODIGO_EMPRESA"},
                         {dbeObjCusto, "CODIGO_OBJETO_CUSTO"}, {dbeConta, "NUMERO_CONTA"}, {dbeFuncao, "CODIGO_FUNCAO"},
                         {dbeUserName, "USERNAME"}, {dbeReferencia, "REFERENCIA_NUMERICA"}});
    LigaTextos(tsGeral, dsFuncionario);
    dbeCodigo->setEnabled(false);
    dbrgSituacao->setItems({QStringLiteral("Ativo"), QStringLiteral("Desligado")});
    // Values pair with the captions by position: "Ativo" stores A and "Desligado" stores D.
    // Changing the order of one list means changing the other.
    dbrgSituacao->setValues({"A", "D"});
    dbrgSituacao->setColumns(2);
    dbrgSituacao->setDataSource(dsFuncionario);
    dbrgSituacao->setDataField("SITUACAO");
    dbeUserName->OnExit = [this] { dbeUserNameExit(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    CriaAssinatura();
    CriaCodigos();

    B_Retornar = fw::BotaoBarra(ToolBar1, "B_Retornar", QStringLiteral("&Retornar ao funcionário principal"),
                                QStringLiteral("Retornar ao funcionário principal"));
    // Needs B_Retornar to exist, and puts retornando_ and the button in the same starting state.
    MostraRetornar(false);
    B_Retornar->OnClick = [this] { B_RetornarClick(); };

    // Registering only stores how to build a page; the work is done when the page is first shown
    // or asked for. AbreQuery and the show read Paginas, so it must exist before either of them
    // runs.
    Paginas = new fw::PaginasSobDemanda(PageControl1);
    Paginas->Registra(tsDocumentos, [this] { CriaDocumentos(); });
    // A page's lists are read when it is made, before its grids, which then show them as a grid
    // made over an open list does. A failed read is reported and leaves the page made (its list
    // closed).
    Paginas->Registra(tsEmpresaPermitida, [this] {
        ui::dispatch([this] { AbreLista(qryFuncEmpresa); }, this);
        CriaLista(tsEmpresaPermitida);
    });
    Paginas->Registra(tsSubordinados, [this] {
        ui::dispatch([this] { AbreLista(qryFuncSubordinado); }, this);
        CriaLista(tsSubordinados);
    });
    // The cost objects are every active one of the company with the employee's ticks, read sorted
    // (thousands of rows): only when the page is first shown.
    Paginas->Registra(tsObjCusto, [this] {
        // Here the grid is built before the read, unlike on the list pages above. Once the page
        // exists, AbreQuery reads the cost objects again for each record it opens.
        CriaObjetosCusto();
        // A failed read is reported and leaves the page made (its list closed), its grid as it is.
        ui::dispatch([this] { AbreObjetosCusto(); }, this);
    });
    Paginas->Registra(tbsPermissoes, [this] { CriaDireitos(); });
    Paginas->Registra(tbsFolhaPagamento, [this] {
        // Each read has its own dispatch, so a failure in one is reported and the others, as well
        // as the building of the page, still go on.
        ui::dispatch([this] { AbreLista(qryFuncDependente); }, this);
        ui::dispatch([this] { AbreRegistroDemissoes(); }, this);
        if (!qryParametroFolha.Active()) ui::dispatch([this] { AbreParametroFolha(); }, this);  // made by code, not shown by a page change
        CriaFolhaPagamento();
    });
    Paginas->Registra(tbsManutencaoInd, [this] { CriaManutencao(); });
    // A page made after the show takes the state the show and the page changes gave the others;
    // the toolbar keeps its own (a page change enables it, a page made by code does not).
    Paginas->AoConstruir = [this](ui::TTabSheet*) {
        // Before the first show there is no state to carry over; FormShow sets every page that
        // exists by then.
        if (!mostrada_) return;
        // HabilitaPorEntidade also changes the toolbar, so the state of each button is noted first
        // and put back afterwards. If Save was off because nothing had changed, building a page in
        // the background leaves it off.
        std::vector<std::pair<QWidget*, bool>> barra;
        for (QWidget* b : ToolBar1->findChildren<QWidget*>()) barra.emplace_back(b, b->isEnabled());
        HabilitaPorEntidade(false);
        for (auto [b, habilitado] : barra) b->setEnabled(habilitado);
    };
    // The parameter is read before the new page appears, so the payroll page finds it open. The
    // company is the employment's own, or the current one while the record has none. The flag is
    // not used: this handler never refuses a page change.
    PageControl1->OnChanging = [this](bool&) {
        qryParametroFolha.Close();
        const bool temEmpresa = qryFuncionario.Active() && !qryFuncionario.FieldByName("CODIGO_EMPRESA").IsNull();
        qryParametroFolha.ParamByName("CODIGO_EMPRESA")
            .AsFloat(temEmpresa ? qryFuncionario.FieldByName("CODIGO_EMPRESA").AsFloat() : U_MERIX::EmpresaAtual());
        qryParametroFolha.Open();
    };
    PageControl1->OnChange = [this] { PageControl1Change(); };
    FirstTabField = dbeEmpresa;
}

void TF_Entidade2_Funcionario::CriaDocumentos() {
    Ui::TF_Entidade2_Funcionario_Documentos docs;
    docs.setupUi(tsDocumentos);
    dbePisPasep = docs.dbePisPasep;
    dbeOrgaoEmissorRG = docs.dbeOrgaoEmissorRG;
    dbdEmissaoRG = docs.dbdEmissaoRG;
    dbeUFEmissaoRG = docs.dbeUFEmissaoRG;
    dbeCNH = docs.dbeCNH;
    dbdValidadeCNH = docs.dbdValidadeCNH;
    dbeSeguradora = docs.dbeSeguradora;
    btnSeguradora = docs.btnSeguradora;
    dbeCodigoSeguro = docs.dbeCodigoSeguro;
    dbdVigenciaSeguro = docs.dbdVigenciaSeguro;
    fw::RotulosSeguemCampos(tsDocumentos);
    // dbeSeguradora holds the insurer's ID itself, so the field typed into is also the column
    // saved; the name beside it comes from the join.
    Liga(dsFuncionario, {{dbePisPasep, "NUMERO_PIS"}, {dbeOrgaoEmissorRG, "ORGAO_EMISSOR_RG"},
                         {dbeUFEmissaoRG, "UF_EMISSAO_RG"}, {dbeCNH, "CNH"}, {dbeSeguradora, "ID_SEGURADORA"},
                         {dbeCodigoSeguro, "CODIGO_SEGURO"}});
    LigaDatas(dsFuncionario, {{dbdEmissaoRG, "DATA_EMISSAO_RG"}, {dbdValidadeCNH, "DATA_VALIDADE_CNH"},
                              {dbdVigenciaSeguro, "DATA_VIGENCIA_SEGURO"}});
    LigaTextos(tsDocumentos, dsFuncionario);
    dbePisPasep->OnExit = [this] { dbePisPasepExit(); };
    CriaFoto();
    CriaCodigosDocumentos();
}

void TF_Entidade2_Funcionario::CriaFolhaPagamento() {
    PageControl3 = ui::component<ui::TPageControl>(tbsFolhaPagamento, "PageControl3");
    (new QVBoxLayout(tbsFolhaPagamento))->addWidget(PageControl3);
    TabSheet8 = PageControl3->addSheet("TabSheet8", QStringLiteral("Identificação"));
    TabSheet2 = PageControl3->addSheet("TabSheet2", QStringLiteral("Admissão"));
    TabSheet5 = PageControl3->addSheet("TabSheet5", QStringLiteral("Dependentes"));
    TabSheet6 = PageControl3->addSheet("TabSheet6", QStringLiteral("Cálculo"));
    TabSheet7 = PageControl3->addSheet("TabSheet7", QStringLiteral("Demissão"));
    tsArquivosDigitais = PageControl3->addSheet("tsArquivosDigitais", QStringLiteral("Arquivos Digitais"));
    Ui::TF_Entidade2_Funcionario_Identificacao ident;
    ident.setupUi(TabSheet8);
    dbeRE = ident.dbeRE;
    dbeFPAS = ident.dbeFPAS;
    dbeOcorrenciaSefip = ident.dbeOcorrenciaSefip;
    dbeGrauInstrucao = ident.dbeGrauInstrucao;
    dbchkDeficienteFisico = ident.dbchkDeficienteFisico;
    dbeTipoDeficiencia = ident.dbeTipoDeficiencia;
    // Must run before the dates are bound: dbdAdmissao and dbdUltimoExame are used below but are
    // not among the controls taken from ident.
    CriaFolha();
    // Three of these fields, FPAS, SEFIP occurrence and schooling, show codes from joined tables,
    // while the save list carries their ID_ columns. A change to the code alone would not reach
    // the employee's row.
    Liga(dsFuncionario, {{dbeRE, "CODIGO_RE"}, {dbeFPAS, "CODIGO_FPAS"}, {dbeOcorrenciaSefip, "CODIGO_OCORRENCIA_SEFIP"},
                         {dbeGrauInstrucao, "CODIGO_GRAU_INSTRUCAO"}, {dbeTipoDeficiencia, "TIPO_DEFICIENCIA"}});
    LigaDatas(dsFuncionario, {{dbdAdmissao, "DATA_ADMISSAO"}, {dbdUltimoExame, "DATA_ULTIMO_EXAME"}});
    LigaTextos(TabSheet8, dsFuncionario);
    dbchkDeficienteFisico->ValueChecked = "1";
    dbchkDeficienteFisico->ValueUnchecked = "0";
    dbchkDeficienteFisico->setDataSource(dsFuncionario);
    dbchkDeficienteFisico->setDataField("DEFICIENTE_FISICO");
    // Keeps the admission date as it was before the user types, with 0 standing for no date or no
    // open record.
    dbdAdmissao->OnEnter = [this] {
        oldDataAdmissao = qryFuncionario.Active() && !qryFuncionario.FieldByName("DATA_ADMISSAO").IsNull()
                              ? qryFuncionario.FieldByName("DATA_ADMISSAO").AsFloat()
                              : 0;
    };
    CriaCodigosFolha();
    CriaLista(TabSheet5);
    CriaDemissao();
    CriaArquivos();
    // Attached after all the inner sheets are filled, so this handler cannot run against a
    // half-built page.
    PageControl3->OnChange = [this] { PageControl3Change(); };
}

void TF_Entidade2_Funcionario::CriaManutencao() {
    Ui::TF_Entidade2_Funcionario_Manutencao manut;
    manut.setupUi(tbsManutencaoInd);
    dbeCustoHoraNormal = manut.dbeCustoHoraNormal;
    dbeCustoHoraExtra = manut.dbeCustoHoraExtra;
    dbeCustoHoraTerceiro = manut.dbeCustoHoraTerceiro;
    fw::RotulosSeguemCampos(tbsManutencaoInd);
    Liga(dsFuncionario, {{dbeCustoHoraNormal, "CUSTO_HORA_NORMAL"}, {dbeCustoHoraExtra, "CUSTO_HORA_EXTRA"},
                         {dbeCustoHoraTerceiro, "CUSTO_HORA_TERCEIRO"}});
}

void TF_Entidade2_Funcionario::AbreQuery(double id_entidade, double codigo_re, double codigo_empresa) {
    // The entity is remembered apart from the dataset, so it is still known when the query finds
    // no employment.
    idEntidade_ = id_entidade;
    qryFuncionario.Close();
    // Parameters are set while the query is closed and take effect at Open. For example, entity
    // 120 with 0 and 5 gives its employments in company 5 under any register number; with 0 and 0,
    // those in every company.
    qryFuncionario.ParamByName("ID_ENTIDADE").AsFloat(id_entidade);
    qryFuncionario.ParamByName("CODIGO_RE").AsFloat(codigo_re);
    qryFuncionario.ParamByName("CODIGO_EMPRESA").AsFloat(codigo_empresa);
    // This is 0 for ordinary reads; only AbreSemRegistro raises it, for the length of one call.
    qryFuncionario.ParamByName("SEM_REGISTRO").AsFloat(semRegistro_);
    qryFuncionario.Open();
    // The register and the cost objects are read once their page was made.
    if (Paginas->Construida(tbsFolhaPagamento)) AbreRegistroDemissoes();
    if (Paginas->Construida(tsObjCusto)) AbreObjetosCusto();
    AbreListas();
}

void TF_Entidade2_Funcionario::MostraRetornar(bool mostra) {
    retornando_ = mostra;
    // A widget in a QToolBar is shown or hidden through the action that wraps it; hiding the
    // widget itself does not work there, so the action that owns the button is searched for.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Retornar) a->setVisible(mostra);
    B_Retornar->setEnabled(mostra);
}

void TF_Entidade2_Funcionario::AbreSemRegistro(double id_entidade) {
    // With the flag at 1 the query matches no row, so the dataset opens empty but with all its
    // fields, ready for a new employment. The flag goes back to 0 so that the next read finds rows
    // again.
    semRegistro_ = 1;
    AbreQuery(id_entidade, 0, 0);
    semRegistro_ = 0;
}

void TF_Entidade2_Funcionario::AbreParametroFolha() {
    qryParametroFolha.Close();
    // A new employment has no company until one is entered, so the current company's parameter
    // serves meanwhile.
    const bool temEmpresa = !qryFuncionario.IsEmpty() && !qryFuncionario.FieldByName("CODIGO_EMPRESA").IsNull();
    qryParametroFolha.ParamByName("CODIGO_EMPRESA")
        .AsFloat(temEmpresa ? qryFuncionario.FieldByName("CODIGO_EMPRESA").AsFloat() : U_MERIX::EmpresaAtual());
    qryParametroFolha.Open();
}

void TF_Entidade2_Funcionario::AtualizaParametros() {
    PageControl1->setActivePage(tsGeral);
    // The payroll parameter serves the payroll page only: read once it was made (a page change
    // reads it again, and the page reads it when made).
    if (Paginas->Construida(tbsFolhaPagamento)) AbreParametroFolha();
    // Without a stored employment the caption takes the entity's code and name, otherwise the
    // employee's. Employee 12 named ANA gives "Funcionário: 12 - ANA".
    if (qryFuncionario.State() == db::dsInsert || qryFuncionario.IsEmpty()) {
        if (F_Entidade2_Detalhe)
            setCaption(QString::fromStdString("Funcionário: " + F_Entidade2_Detalhe->qryEntidade.FieldByName("CODIGO_ENTIDADE").AsString() +
                                              " - " + F_Entidade2_Detalhe->qryEntidade.FieldByName("NOME").AsString()));
    } else {
        setCaption(QString::fromStdString("Funcionário: " + qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsString() +
                                          " - " + qryFuncionario.FieldByName("NOME").AsString()));
    }
    if (Paginas->Construida(tbsPermissoes)) MostraAprovacaoPedido();
    // A dismissed record is locked except for leaving the window and rehiring. The rehire button
    // belongs to a page built on demand, so its pointer is null until then and is tested each
    // time.
    if (!Demitido()) {
        AtualizaComponente(true);
        B_Grava->setEnabled(qryFuncionario.State() == db::dsEdit || qryFuncionario.State() == db::dsInsert);
        if (sbReadimitirFuncionario) sbReadimitirFuncionario->setEnabled(false);
    } else {
        AtualizaComponente(false);
        B_Sair->setEnabled(true);
        if (sbReadimitirFuncionario) sbReadimitirFuncionario->setEnabled(true);
    }
}

void TF_Entidade2_Funcionario::AtualizaComponente(bool ativa) {
    // Only these exact classes, as the record's data controls are; the toolbar's buttons stay.
    for (QWidget* w : ClientArea->findChildren<QWidget*>()) {
        // Comparing class names leaves out derived controls, which a cast would let through. Edits
        // are locked rather than disabled, while the other kinds are enabled or disabled as a
        // whole.
        const QString c = QString::fromLatin1(w->metaObject()->className());
        if (c == "ui::TDBEdit" || c == "ui::TDBNumEdit")
            ui::setLocked(w, !ativa);  // painted as locked too
        else if (c == "ui::TDBRadioGroup" || c == "ui::TDBCheckBox" || c == "ui::TDBDateEdit" ||
                 c == "ui::TDBLookupComboBox" || c == "ui::TDBComboBox" || c == "ui::TSpeedButton")
            w->setEnabled(ativa);
    }
    dbeCodigo->setEnabled(false);
    // Set after the loop so that the dismissal register decides and not `ativa`: with rows in it
    // the button works on a locked record too, and without rows it stays off.
    if (SpeedButton1) SpeedButton1->setEnabled(Q_RegistroDemissoes.Active() && !Q_RegistroDemissoes.IsEmpty());
    if (cxGrid1) cxGrid1->ReadOnly = !ativa;
    if (ativa) HabilitaExclusoes();
}

void TF_Entidade2_Funcionario::HabilitaPorEntidade(bool desabilitaGrava) {
    const bool ativa = EntidadeAtiva();
    // The order goes from broad to narrow. Everything is switched by the entity's state first, and
    // the steps below then take back what the dismissal, the return mode, the code field and the
    // company forbid. Moved to the end, this call would free controls that were just locked.
    U_MERIX::HabilitaControles(ClientArea, ativa);
    U_MERIX::HabilitaControles(ToolBar1, ativa);
    // Leaving must stay possible when the whole toolbar was just disabled.
    if (!ativa) B_Sair->setEnabled(true);
    // A dismissed record stays read-only whatever else is enabled; so does an inactive entity.
    if (cxGrid1) cxGrid1->ReadOnly = !ativa;
    if (Demitido() || !ativa) {
        AtualizaComponente(false);
        B_Grava->setEnabled(false);
        // Rehiring needs both conditions: a dismissed employee of an active entity gets the
        // button, one of an inactive entity does not.
        if (sbReadimitirFuncionario) sbReadimitirFuncionario->setEnabled(ativa && Demitido());
    } else {
        // Enabling every control must not free a dependent right whose master is clear.
        AlinhaDependentes(false);
        // The toolbar was enabled as a whole above, Save included. FormShow asks for it to be off
        // until the first change, which turns it on again through OnDataChange; a page change
        // leaves it on.
        if (desabilitaGrava) B_Grava->setEnabled(false);
    }
    B_Retornar->setEnabled(retornando_);
    // Comes after the rules above because it overrides them: while an earlier employment is shown,
    // everything is read-only and only returning or leaving is offered, even for an active entity.
    if (retornando_) {
        AtualizaComponente(false);
        if (sbReadimitirFuncionario) sbReadimitirFuncionario->setEnabled(false);
        B_Grava->setEnabled(false);
        B_Retornar->setEnabled(true);
        B_Sair->setEnabled(true);
    }
    // The pictures follow the record's lock too.
    for (QWidget* w : {static_cast<QWidget*>(Foto), static_cast<QWidget*>(DBImage1)})
        if (w) w->setEnabled(ativa && !Demitido() && !retornando_);
    dbeCodigo->setEnabled(false);
    // A stored employment keeps its company.
    btnEmpresa->setEnabled(dbeEmpresa->isEnabled());
    // Runs last so that the inner payroll page can adjust its controls after the general rules;
    // PageControl3 is null until that page is made.
    if (PageControl3) PageControl3Change();
}

void TF_Entidade2_Funcionario::FormShow() {
    TF_DetailGrid2::FormShow();
    // From here on, a page built late is given the current enabled state by Paginas->AoConstruir.
    mostrada_ = true;
    // (A tab shown or hidden lays the bar's rows out again: only a change is made.)
    auto mostraAba = [this](ui::TTabSheet* aba, bool visivel) {
        const int i = PageControl1->indexOf(aba);
        if (PageControl1->isTabVisible(i) != visivel) PageControl1->setTabVisible(i, visivel);
    };
    mostraAba(tbsPermissoes, Administrador());
    // A value already waiting in UsaFolhaPagamento spares reading the configuration again; without
    // one, the page shows only when the setting equals 1.
    mostraAba(tbsFolhaPagamento, UsaFolhaPagamento ? *UsaFolhaPagamento
                                                    : U_MERIX::BuscaConfig("UTILIZA_FOLHA_PAGAMENTO").asFloat() == 1);
    UsaFolhaPagamento.reset();  // a later show reads it again
    PageControl1->setActivePage(tsGeral);
    // Done before the controls are enabled below, since HabilitaPorEntidade reads retornando_ and
    // would otherwise keep the record locked from an earlier use.
    MostraRetornar(false);
    AtualizaParametros();
    AlinhaDependentes(true);
    // Taken before Edit below, so that the rest of the method uses the state in which the record
    // was opened.
    const bool novo = qryFuncionario.State() == db::dsInsert || qryFuncionario.IsEmpty();
    dbeEmpresa->setEnabled(novo);
    btnEmpresa->setEnabled(novo);
    // A stored record goes into edit at once, unless it is dismissed or its entity is inactive.
    // This comes before HabilitaPorEntidade(true) because the change of state turns Save on, and
    // that call turns it off again until something is changed.
    if (!novo && !Demitido() && EntidadeAtiva()) qryFuncionario.Edit();
    HabilitaPorEntidade(true);
    // A stored employment keeps its company: the field is locked and painted so.
    ui::setLocked(dbeEmpresa, !(novo && EntidadeAtiva() && !Demitido()));
    btnEmpresa->setEnabled(dbeEmpresa->isEnabled());
    // A new employment starts at the company; a stored one has that field locked, so it starts at
    // the cost object. A disabled control is not given the focus.
    QWidget* foco = novo ? static_cast<QWidget*>(dbeEmpresa) : static_cast<QWidget*>(dbeObjCusto);
    if (foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
    if (Paginas->Construida(tbsPermissoes)) AtualizaLegendaRomaneioIntegrado();
    // Now that the record is in edit, a frozen-limit right left without its master goes.
    AlinhaDependentes(true, "AJUSTAR_LIMITE_CLIENTE");
    // The snapshot comes last so that defaults and the adjustments made above do not count as the
    // user's changes; FormCloseQuery compares against it.
    mostrados_.Guarda(qryFuncionario);
}

void TF_Entidade2_Funcionario::PageControl1Change() {
    ui::TTabSheet* p = PageControl1->ActivePage();
    Paginas->Garante(p);  // shown by code before the window shows
    Modifica1->setEnabled(p == tbsFolhaPagamento);  // companies and subordinates are only added and removed
    if (p == tbsPermissoes) {
        PageControl2->setActivePageIndex(0);
        MostraGruposCondicionais(false);
    } else if (p == tsDocumentos) {
        CarregaFoto();
    } else if (p == tbsFolhaPagamento) {
        PageControl3->setActivePage(TabSheet8);
        // The company's FPAS is offered only where the record has none and the employee is not
        // dismissed, so a code chosen earlier is kept. A company without one changes nothing.
        if (qryFuncionario.Active() && !qryFuncionario.IsEmpty() && !Demitido() &&
            qryFuncionario.FieldByName("CODIGO_FPAS").IsNull()) {
            const auto [codigo, descricao] = staff::FpasDaEmpresa(qryFuncionario.FieldByName("CODIGO_EMPRESA").AsVariant());
            if (!codigo.isNull()) {
                // Fields can be assigned only in edit or insert mode. A record being browsed is
                // put into edit, and one already being edited or inserted keeps its state.
                if (qryFuncionario.State() == db::dsBrowse) qryFuncionario.Edit();
                qryFuncionario.FieldByName("CODIGO_FPAS").AsVariant(codigo);
                qryFuncionario.FieldByName("DESCRICAO_FPAS").AsVariant(descricao);
            }
        }
    }
    // Runs after the page was built and filled, so new controls are covered too; false leaves Save
    // as the record's state requires.
    HabilitaPorEntidade(false);
}

void TF_Entidade2_Funcionario::B_GravaClick() {
    // Comes before the state is tested, so that whatever the pending exit handling writes into the
    // record is part of the save.
    ExecutaOnExit();
    if (qryFuncionario.State() != db::dsEdit && qryFuncionario.State() != db::dsInsert) return;
    // The window ends with mrOk only after a successful save; otherwise it stays open with the
    // typed data.
    if (GravaFuncionario()) {
        ui::setLocked(dbeEmpresa, true);
        btnEmpresa->setEnabled(false);
        setModalResult(ui::mrOk);
    }
}

// Drops nothing by itself; whether pending changes are saved or discarded is settled in
// FormCloseQuery.
void TF_Entidade2_Funcionario::B_SairClick() { setModalResult(ui::mrCancel); }

void TF_Entidade2_Funcionario::FormCloseQuery(bool& podeFechar) {
    podeFechar = true;
    // The window may close without a question when there is nothing to save: the record is not
    // being edited, is read-only, or equals the snapshot taken by FormShow.
    if (qryFuncionario.State() != db::dsEdit && qryFuncionario.State() != db::dsInsert) return;
    if (retornando_ || Demitido()) return;
    // A record opened in edit, or new with the window's defaults, left as it was asks nothing.
    if (!mostrados_.Alterado(qryFuncionario)) return;
    switch (ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
        case ui::IDYES:
            podeFechar = ui::dispatch([this] { GravaFuncionario(); }, this);
            break;
        case ui::IDNO:
            // Cancel ends the edit in progress and CancelUpdates drops posts still waiting in the
            // cache; one without the other could leave a change behind.
            qryFuncionario.Cancel();
            qryFuncionario.CancelUpdates();
            break;
        default:
            // Answering Cancel keeps the window open with the record still in edit.
            podeFechar = false;
    }
}
