/*
 * Reviews pending pre-registrations with a grid over one query, a one-field search and two actions
 * on the current row. The constructor writes the base query, FormShow keeps its text in sqlAntiga,
 * and B_LocalizaClick rebuilds and opens the query from that text, so nothing is listed until it
 * has run. B_CancelarClick edits the row and sends it through UPD_MainTable, while B_EfetivarClick
 * leaves the work to a database procedure and then opens the resulting entity. Both actions need
 * an open query with a current row.
 */
#include "ledgerpatch/entities/U_ConsultaPreCadastroEntidade.h"

#include <QHBoxLayout>
#include <QLabel>

#include "framework/C_ClausulaSQL.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Registro.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_PreCadastroEntidadeMotivoCancelamento.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

namespace {

// The pre-registration's own columns, written back by the update statement.
const char* const kColunas[] = {
    "ID_ENTIDADE", "RAZAO_SOCIAL", "FANTASIA", "ENDERECO", "ENDERECO_NUMERO", "ENDERECO_COMPLEMENTO",
    "ENDERECO_BAIRRO", "CIDADE", "CEP", "UF", "ID_PAIS", "E_MAIL", "CAIXA_POSTAL", "FONE", "FAX", "CELULAR", "CONTATO",
    "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO", "INSCRICAO_MUNICIPAL", "DATA_EFETIVACAO", "DATA_CADASTRO",
    "DATA_NASCIMENTO", "DATA_CANCELAMENTO", "SITUACAO", "MOTIVO_CANCELAMENTO", "SUGESTAO_LIMITE_CREDITO",
    "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_TABELA_PRECO", "USUARIO_CRIACAO", "OBSERVACAO", "CODIGO_REPRESENTANTE",
    "USUARIO_CRIACAO_EFETIVA"};

// Shared by the grid and the search's field list, so order and titles carry meaning. FormShow
// preselects index 1, Entidade; the constructor hides the last entry, SITUACAO, which can still be
// searched; B_LocalizaClick finds the column by comparing titles, so two entries must not share
// one.
const entidade::ColunaGrade kGrade[] = {
    {"ID_ENTIDADE_PRE_CADASTRO", QStringLiteral("Pré Cadastro"), 80},
    {"ID_ENTIDADE", QStringLiteral("Entidade"), 70},
    {"RAZAO_SOCIAL", QStringLiteral("Razão Social"), 240},
    {"FANTASIA", QStringLiteral("Nome Fantasia"), 140},
    {"CPF_CNPJ_FORMATADO", QStringLiteral("CPF/CNPJ"), 130},
    {"RG_INSCRICAO", QStringLiteral("Inscrição Estadual"), 110},
    {"DESCRICAO_REPRESENTANTE", QStringLiteral("Agente"), 140},
    {"USUARIO_CRIACAO", QStringLiteral("Usuário Pré Cad."), 90},
    {"USUARIO_CRIACAO_EFETIVA", QStringLiteral("Usuário Criação"), 90},
    {"DATA_EFETIVACAO", QStringLiteral("Data Efetivação"), 90},
    {"DATA_CANCELAMENTO", QStringLiteral("Data Cancelamento"), 90},
    {"SITUACAO", QStringLiteral("SITUACAO"), 30},
};

}  // namespace

TF_ConsultaPreCadastroEntidade::TF_ConsultaPreCadastroEntidade(QWidget* owner)
    : TF_Single_Form5(owner, "F_ConsultaPreCadastroEntidade") {
    setCaption(QStringLiteral("Consulta Pré Cadastro de Clientes"));
    B_Localiza = entidade::BotaoAntes(ToolBar1, B_Sair, "B_Localiza", QStringLiteral("&Localiza"),
                                      QStringLiteral("Localizar Registros"));
    B_Efetivar = entidade::BotaoAntes(ToolBar1, B_Sair, "B_Efetivar", QStringLiteral("&Efetivar"),
                                      QStringLiteral("Efetivar Pré Cadastro de Cliente"));
    B_Cancelar = entidade::BotaoAntes(ToolBar1, B_Sair, "B_Cancelar", QStringLiteral("&Cancelar"),
                                      QStringLiteral("Cancelar Pré Cadastro de Cliente "));
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    B_Efetivar->OnClick = [this] { B_EfetivarClick(); };
    B_Cancelar->OnClick = [this] { B_CancelarClick(); };

    auto* filtro = new QWidget(ClientArea);
    auto* linha = new QHBoxLayout(filtro);
    linha->setContentsMargins(0, 0, 0, 0);
    cmbCampo = ui::component<ui::TComboBox>(filtro, "cmbCampo");
    cmbCampo->setStyle(ui::TComboBox::csDropDownList);
    cmbOperador = ui::component<ui::TComboBox>(filtro, "cmbOperador");
    cmbOperador->setStyle(ui::TComboBox::csDropDownList);
    {
        QStringList ops;
        for (const std::string& o : ClausulaSQL::OperadoresPesquisa2()) ops << QString::fromStdString(o);
        cmbOperador->setItems(ops);
    }
    edtConteudo = ui::component<ui::TEdit>(filtro, "edtConteudo");
    edtConteudo->setCharCase(ui::TEditCharCase::ecUpperCase);
    linha->addWidget(new QLabel(QStringLiteral("&Campo"), filtro));
    linha->addWidget(cmbCampo);
    linha->addWidget(new QLabel(QStringLiteral("&Operador"), filtro));
    linha->addWidget(cmbOperador);
    linha->addWidget(new QLabel(QStringLiteral("Co&nteúdo"), filtro));
    linha->addWidget(edtConteudo, 1);
    ClientLayout->addWidget(filtro);

    MainTable.Name = "MainTable";
    MainTable.CachedUpdates = true;
    // The (+) joins keep a pre-registration whose country, agent, price table or region is
    // missing. FUNCIONARIO is limited to the session user's row, so a user without one sees
    // nothing; the others see their own entries, or everybody's when
    // PERMITE_EFETIVAR_PRE_CAD_ENTID is 1. Oracle's || treats NULL as empty, so a missing agent
    // gives '-', which the outer CASE turns into NULL, while code 12 with name SUL gives '12-SUL'.
    MainTable.SQL.Add(
        "SELECT X.*, CASE WHEN X.DADOS_REPRESENTANTE = '-' THEN NULL ELSE X.DADOS_REPRESENTANTE END DESCRICAO_REPRESENTANTE\n"
        "  FROM (SELECT EPC.*, P.CODIGO_PAIS, P.DESCRICAO DESCRICAO_PAIS, R.RAZAO_SOCIAL RAZAO_SOCIAL_AGENTE,\n"
        "               R.NOME_FANTASIA NOME_FANTASIA_AGENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
        "               RV.NOME DESCRICAO_REGIAO_VENDA,\n"
        "               SUBSTR(DECODE(EPC.TIPO_ENTIDADE, 'J', MERIX.FORMATA_CNPJ(EPC.CPF_CNPJ), 'F',\n"
        "                             MERIX.FORMATA_CPF(EPC.CPF_CNPJ), EPC.CPF_CNPJ), 1, 20) CPF_CNPJ_FORMATADO,\n"
        "               EPC.CODIGO_REPRESENTANTE || '-' || R.NOME_FANTASIA DADOS_REPRESENTANTE\n"
        "          FROM MERIX_VEN.ENTIDADE_PRE_CADASTRO EPC, MERIX_FIS.PAIS P, MERIX_FIN.REPRESENTANTE R,\n"
        "               MERIX_VEN.TABELA_PRECO TP, MERIX_FIN.REGIAO_VENDA RV, MERIX_RH.FUNCIONARIO F\n"
        "         WHERE P.ID_PAIS(+) = EPC.ID_PAIS\n"
        "           AND R.CODIGO_REPRESENTANTE(+) = EPC.CODIGO_REPRESENTANTE\n"
        "           AND TP.SEQUENCIAL_TABELA_PRECO(+) = EPC.SEQUENCIAL_TABELA_PRECO\n"
        "           AND RV.SEQUENCIAL_REGIAO_VENDA(+) = EPC.SEQUENCIAL_REGIAO_VENDA\n"
        "           AND EPC.SITUACAO = 'P'\n"
        "           AND F.USERNAME = USER\n"
        "           AND (EPC.USUARIO_CRIACAO = F.USERNAME OR F.PERMITE_EFETIVAR_PRE_CAD_ENTID = 1)) X");
    {
        // Yields "ID_ENTIDADE = :ID_ENTIDADE, RAZAO_SOCIAL = :RAZAO_SOCIAL" and so on, with a
        // comma only once sets holds something. Joined columns such as DESCRICAO_PAIS must stay
        // out of kColunas, because the UPDATE names just the one table.
        std::string sets;
        for (const char* c : kColunas) sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
        UPD_MainTable.ModifySQL.setText("UPDATE MERIX_VEN.ENTIDADE_PRE_CADASTRO SET " + sets +
                                        " WHERE ID_ENTIDADE_PRE_CADASTRO = :OLD_ID_ENTIDADE_PRE_CADASTRO");
        UPD_MainTable.InsertSQL.setText("/* the review neither inserts nor deletes */");
        UPD_MainTable.DeleteSQL.setText("/* the review neither inserts nor deletes */");
    }
    MainTable.UpdateObject = &UPD_MainTable;
    DS_MainTable = new ui::TDataSource("DS_MainTable", this, &MainTable);
    cxGrid1 = ui::component<ui::DBGrid>(ClientArea, "cxGrid1");
    cxGrid1->ReadOnly = true;
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const auto& c : kGrade) cxGrid1->addColumn(c.campo, c.titulo, c.largura);
    cxGrid1->Columns().back().Visible = false;
    cxGrid1->setDataSource(DS_MainTable);
    ClientLayout->addWidget(cxGrid1, 1);
    resize(980, 480);
}

// Members are destroyed before Qt deletes the child widgets, so the query is closed here while the
// grid and the update object still exist.
TF_ConsultaPreCadastroEntidade::~TF_ConsultaPreCadastroEntidade() { MainTable.Close(); }

// Must run before the first search and not after one: it takes the current query text as the base,
// and a filtered text would then be wrapped again by each later search.
void TF_ConsultaPreCadastroEntidade::FormShow() {
    QStringList campos;
    for (const auto& c : kGrade) campos << c.titulo;
    cmbCampo->setItems(campos);
    cmbCampo->setItemIndex(1);
    cmbOperador->setItemIndex(0);
    sqlAntiga = MainTable.SQL.Text();
}

// Starts from sqlAntiga each time, so a new search replaces the last one instead of adding to it.
// The base becomes a subquery because a WHERE clause cannot name an alias of its own SELECT, and
// CPF_CNPJ_FORMATADO and DESCRICAO_REPRESENTANTE are such aliases.
void TF_ConsultaPreCadastroEntidade::B_LocalizaClick() {
    // The field comes from the grid's own columns, never from typed text.
    std::string campo;
    for (const auto& c : kGrade)
        if (c.titulo.toStdString() == cmbCampo->Text()) {
            campo = c.campo;
            break;
        }
    MainTable.Close();
    std::string sql = "SELECT * FROM (" + ClausulaSQL::Trim(sqlAntiga) + ")";
    const std::string valor = ClausulaSQL::Trim(ClausulaSQL::Maiusculas(edtConteudo->Text()));
    ClausulaSQL::PredicadoLigado pred;
    // Blank text, an unmatched field or no chosen operator drops the filter and lists all the base
    // query allows. Otherwise " silva " under Razão Social is bound as part of a test of
    // UPPER(RAZAO_SOCIAL) against SILVA, so case makes no difference.
    const bool filtra = !valor.empty() && !campo.empty() && cmbOperador->ItemIndex() >= 0;
    if (filtra) {
        pred = ClausulaSQL::PredicadoComParametro(cmbOperador->Text(), valor, "CONTEUDO");
        sql += "\n WHERE UPPER(" + campo + ") " + pred.texto;
    }
    MainTable.SQL.setText(sql + "\n ORDER BY ID_ENTIDADE_PRE_CADASTRO");
    // CONTEUDO exists only in the filtered text, hence the same condition and the place after
    // setText.
    if (filtra) MainTable.ParamByName("CONTEUDO").AsString(pred.valor);
    MainTable.Open();
}

void TF_ConsultaPreCadastroEntidade::B_CancelarClick() {
    struct Refaz {
        TF_ConsultaPreCadastroEntidade* w;
        ~Refaz() {
            ui::dispatch([this] { w->B_LocalizaClick(); }, w);
        }
    } refaz{this};
    TF_PreCadastroEntidadeMotivoCancelamento dialogo(this);
    F_PreCadastroEntidadeMotivoCancelamento = &dialogo;
    // Declared after dialogo and so destroyed before it: the global pointer is cleared while the
    // dialog still exists.
    struct Limpa {
        ~Limpa() { F_PreCadastroEntidadeMotivoCancelamento = nullptr; }
    } limpa;
    // The tests run left to right, so SITUACAO is read only from an open query with a row. The
    // base query selects just P, but a row cancelled a moment ago holds C until the list is read
    // again.
    if (!MainTable.Active() || MainTable.IsEmpty() || MainTable.FieldByName("SITUACAO").AsString() != "P") {
        ui::Messages::MessageBox(
            "ATENÇÃO! Somente poderá ser cancelado um Pré Cadastro que esteja com a situação Pendente. Por favor "
            "verifique.",
            ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    // Edit state begins before the dialog, so each result other than mrOk has to reach Cancel or
    // the row would stay in edit.
    MainTable.Edit();
    if (dialogo.ShowModal() == ui::mrOk) {
        MainTable.FieldByName("MOTIVO_CANCELAMENTO").AsString(dialogo.mmMotivoCancelamento->Text());
        MainTable.FieldByName("DATA_CANCELAMENTO").AsDateTime(db::DateTime{U_MERIX::DataHoraServidor()});
        MainTable.FieldByName("SITUACAO").AsString("C");
        // With CachedUpdates on, Post changes only the local row. ApplyUpdates then runs the
        // constructor's UPDATE, and CommitUpdates closes off the cached change, so the order
        // matters.
        MainTable.Post();
        MainTable.ApplyUpdates();
        MainTable.CommitUpdates();
    } else {
        MainTable.Cancel();
    }
}

void TF_ConsultaPreCadastroEntidade::B_EfetivarClick() {
    try {
        if (!MainTable.Active() || MainTable.IsEmpty()) throw std::runtime_error("Nenhum pré cadastro selecionado.");
        const double id = MainTable.FieldByName("ID_ENTIDADE_PRE_CADASTRO").AsFloat();
        {
            // The block commits within the same call, so the confirmation stands even if the
            // detail window then fails or is closed without saving.
            db::Query q("Data_Base");
            for (const char* l : {"BEGIN", "  MERIX_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(:ID_ENTIDADE_PRE_CADASTRO);",
                                  "COMMIT;", "END;"})
                q.SQL.Add(l);
            q.ParamByName("ID_ENTIDADE_PRE_CADASTRO").AsFloat(id);
            q.ExecSQL();
        }
        // The procedure call hands nothing back, so the entity's key is read from the
        // pre-registration row.
        const db::Value entidade = U_MERIX::BuscaCampo("MERIX_VEN.ENTIDADE_PRE_CADASTRO", "ID_ENTIDADE",
                                                       "ID_ENTIDADE_PRE_CADASTRO", "", db::Value(id));
        fw::JanelaTemporaria<TF_Entidade2_Detalhe, fw::Liberacao::Free> janela(F_Entidade2_Detalhe,
                                                                             new TF_Entidade2_Detalhe(this));
        F_Entidade2_Detalhe->PreparaDetalhe(double(entidade.asInt()), false);
        F_Entidade2_Detalhe->situacao = "A";
        F_Entidade2_Detalhe->ShowModal();
    } catch (const std::exception& e) {
        ui::Messages::MessageBox(std::string("Falha ao efetivar Pré Cadastro de Cliente.\r") + e.what(),
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
    }
    // Reached after success and after a reported failure alike, because the catch does not
    // rethrow; rows no longer pending drop out here.
    B_LocalizaClick();
}
