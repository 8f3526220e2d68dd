/*
 * Edits one row of the client window's Q_CategoriaSaida through four key fields, each with an
 * edit, a search button and a description text. A search button passes the chosen key on together
 * with the field's exit handler, so a picked key and a typed one get their description from the
 * same code. The exit handlers write into the row only while it is being edited. The account
 * depends on the company: its search and its check both use the row's. AbreJanelaContaCategoria
 * makes the window for a single operation and keeps the global pointer set meanwhile, which
 * CamposDaJanela relies on.
 */
#include "ledgerpatch/clients/U_Entidade2ClienteContaCategoria.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/ContaCategoriaCliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/ContasEntidade.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

// Set by AbreJanelaContaCategoria for as long as its window lives, and null again afterwards.
TF_Entidade2ClienteContaCategoria* F_Entidade2ClienteContaCategoria = nullptr;

TF_Entidade2ClienteContaCategoria::TF_Entidade2ClienteContaCategoria(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2ClienteContaCategoria", QStringLiteral("Conta Categoria")) {
    // Builds one field row and fills the member pointers through the references. The edit and the
    // text have to exist first, because the search button is made from both.
    auto linha = [this](ui::TDBEdit*& edit, ui::TSpeedButton*& botao, ui::TDBText*& texto, const char* nEdit,
                        const char* nBotao, const char* nTexto, const char* campo, const char* descricao,
                        const char* rotulo, std::function<void()> clique, std::function<void()> saida) {
        edit = Campo<ui::TDBEdit>(nEdit, campo, QString::fromUtf8(rotulo));
        texto = ui::component<ui::TDBText>(Campos, nTexto);
        texto->setDataSource(DS);
        texto->setDataField(descricao);
        botao = BotaoPesquisa(nBotao, edit, texto, std::move(clique));
        edit->OnExit = std::move(saida);
    };
    linha(DBEdit4, b_pesquisaEmpresa, DBText4, "DBEdit4", "b_pesquisaEmpresa", "DBText4", "CODIGO_EMPRESA",
          "RAZAO_SOCIAL_EMPRESA", "Empresa", [this] { b_pesquisaEmpresaClick(); }, [this] { DBEdit4Exit(); });
    linha(DBEdit1, SpeedButton1, DBText1, "DBEdit1", "SpeedButton1", "DBText1", "SEQUENCIAL_CATEGORIA_PEDIDO",
          "DESC_CATEGORIA", "Categoria", [this] { SpeedButton1Click(); }, [this] { DBEdit1Exit(); });
    linha(DBEdit2, SpeedButton2, DBText2, "DBEdit2", "SpeedButton2", "DBText2", "NUMERO_CONTA", "DESC_CONTA_CONTABIL",
          "Conta Contábil", [this] { SpeedButton2Click(); }, [this] { DBEdit2Exit(); });
    linha(DBEdit3, SpeedButton3, DBText3, "DBEdit3", "SpeedButton3", "DBText3", "CODIGO_HISTORICO", "DESC_HISTORICO",
          "Histórico", [this] { SpeedButton3Click(); }, [this] { DBEdit3Exit(); });
    PrimeiroCampo = DBEdit4;
    setMinimumWidth(480);
}

// The row's company, or the current one when there is no dataset or the column is null, so the
// account queries have a company to bind either way. With a null CODIGO_EMPRESA and current
// company 3 it gives 3.
double TF_Entidade2ClienteContaCategoria::empresa() {
    db::Query* q = Dados();
    if (!q || q->FieldByName("CODIGO_EMPRESA").IsNull()) return double(U_MERIX::EmpresaAtual());
    return q->FieldByName("CODIGO_EMPRESA").AsFloat();
}

void TF_Entidade2ClienteContaCategoria::b_pesquisaEmpresaClick() {
    // Refused here too, since the handler is public and can be called without a click on the
    // button.
    if (!b_pesquisaEmpresa->isEnabled()) return;
    EscreveEscolha("CODIGO_EMPRESA", entidade::PesquisaEmpresaComPlano(), DBEdit4, [this] { DBEdit4Exit(); });
}

// Outside an edit the row cannot take a value, so leaving the field then changes nothing. The
// other exit handlers start with the same test.
void TF_Entidade2ClienteContaCategoria::DBEdit4Exit() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    q->FieldByName("RAZAO_SOCIAL_EMPRESA")
        .AsVariant(U_MERIX::BuscaCampo("merix_fis.empresa", "razao_social", "codigo_empresa", "",
                                       q->FieldByName("CODIGO_EMPRESA").AsVariant()));
}

void TF_Entidade2ClienteContaCategoria::SpeedButton1Click() {
    EscreveEscolha("SEQUENCIAL_CATEGORIA_PEDIDO",
                   entidade::PesquisaGlobal5("SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Categoria Pedido\", CP.DESCRICAO "
                                             "\"Descrição\" FROM MERIX_VEN.CATEGORIA_PEDIDO CP",
                                             1, 2, 3, ""),
                   DBEdit1, [this] { DBEdit1Exit(); });
}

void TF_Entidade2ClienteContaCategoria::DBEdit1Exit() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    const db::Field& c = q->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (c.IsNull() || c.AsString().empty()) return;
    q->FieldByName("DESC_CATEGORIA")
        .AsVariant(U_MERIX::BuscaCampo("merix_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido", "",
                                       c.AsVariant()));
}

void TF_Entidade2ClienteContaCategoria::SpeedButton2Click() {
    DBEdit2->setFocus(Qt::OtherFocusReason);
    // Counted for the typed company only; with none, over every company.
    const double typed = DBEdit4->text().trimmed().isEmpty() ? 0 : empresa();
    // The two company values differ when the field is blank: with no company in the row and
    // current company 3, this check gets 0 while the search below binds 3.
    entidade::VerificaContasParametrizadas(entidade::kContasCliente, typed);
    EscreveEscolha("NUMERO_CONTA",
                   entidade::PesquisaGlobal5(entidade::PesquisaContasCategoria(entidade::kContasCliente), 1, 2, 3, "",
                                             {{"EMPRESA", db::Value(int64_t(empresa()))}}),
                   DBEdit2, [this] { DBEdit2Exit(); });
}

// Renews the account's description after checking the number against the accounts the row's
// company may use. A blank number just clears the description. An unknown one warns, clears it and
// aborts with the focus back on the edit, while NUMERO_CONTA keeps what was typed.
void TF_Entidade2ClienteContaCategoria::DBEdit2Exit() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    const db::Field& n = q->FieldByName("NUMERO_CONTA");
    if (n.IsNull() || n.AsString().empty()) {
        q->FieldByName("DESC_CONTA_CONTABIL").Clear();
        return;
    }
    // An account matches when it is active and belongs to the row's company or to a company that
    // has it as a branch: if FILIAL links company 1 to branch 5, a row of company 5 accepts an
    // account of company 1.
    db::Query c("Data_Base");
    c.SQL.Add(
        "SELECT C.DESCRICAO FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.ATIVA = 1 AND C.CONTA = :CONTA AND "
        "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL F WHERE "
        "F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    c.ParamByName("CONTA").AsString(n.AsString());
    c.ParamByName("EMPRESA").AsFloat(empresa());
    c.Open();
    if (c.Eof()) {
        ui::Messages::MessageBox("Não foi localizado conta contábil para empresa, ou não existe no Korvanti!",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        q->FieldByName("DESC_CONTA_CONTABIL").Clear();
        DBEdit2->setFocus(Qt::OtherFocusReason);
        // Abort leaves the handler, which the last line needs: it reads the first row of the
        // result, and here there is none.
        ui::Abort();
    }
    q->FieldByName("DESC_CONTA_CONTABIL").AsVariant(c.Fields(0).AsVariant());
}

void TF_Entidade2ClienteContaCategoria::SpeedButton3Click() {
    EscreveEscolha("CODIGO_HISTORICO",
                   entidade::PesquisaGlobal5("SELECT H.CODIGO_HISTORICO \"Código\", H.DESCRICAO \"Descrição\" FROM "
                                             "MERIX_FIS.HISTORICO H ORDER BY H.CODIGO_HISTORICO",
                                             1, 2, 1, ""),
                   DBEdit3, [this] { DBEdit3Exit(); });
}

void TF_Entidade2ClienteContaCategoria::DBEdit3Exit() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    const db::Field& c = q->FieldByName("CODIGO_HISTORICO");
    // A blank code clears the description, so the text of an earlier history does not stay beside
    // it.
    if (c.IsNull() || c.AsString().empty()) {
        q->FieldByName("DESC_HISTORICO").Clear();
        return;
    }
    q->FieldByName("DESC_HISTORICO")
        .AsVariant(U_MERIX::BuscaCampo("merix_fis.historico", "descricao", "codigo_historico", "", c.AsVariant()));
}

namespace cliente {

// The window lives for one action: the rows it edits are the client window's, which goes before it.
void AbreJanelaContaCategoria(TF_Entidade2_Cliente& janela, OperacaoContaCategoria operacao) {
    TF_Entidade2ClienteContaCategoria dialogo(nullptr);
    F_Entidade2ClienteContaCategoria = &dialogo;
    // Resets the global on every way out, an abort from the operation included. Declared after the
    // window, it runs before the window is destroyed, so the global is not left pointing at a dead
    // one.
    struct Limpa {
        ~Limpa() { F_Entidade2ClienteContaCategoria = nullptr; }
    } limpa;
    switch (operacao) {
        case OperacaoContaCategoria::Novo: dialogo.NovoRegistro(janela.Q_CategoriaSaida); break;
        case OperacaoContaCategoria::Altera: dialogo.AlteraRegistro(janela.Q_CategoriaSaida); break;
        case OperacaoContaCategoria::Exclui: dialogo.ExcluiRegistro(janela.Q_CategoriaSaida, true, 0); break;
    }
}

CamposContaCategoria CamposDaJanela() {
    TF_Entidade2ClienteContaCategoria* d = F_Entidade2ClienteContaCategoria;
    if (!d) return {};
    // Filled by position: category, account, history. The company's DBEdit4 has no place in this
    // set.
    return {d->DBEdit1, d->DBEdit2, d->DBEdit3};
}

}  // namespace cliente
