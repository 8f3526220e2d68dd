/*
 * Edits one price release in the dataset that the list window owns. Leaving a box turns the typed
 * code into the keys and names the release stores: agent and client suggest a table and a
 * condition, a typed table switches the condition and quantity boxes, and product, date or
 * quantity fetch the table price of a new release. The search buttons end in the same exit methods
 * as typing, and an order item is loaded by filling fields and calling those methods in a fixed
 * order. The binding checks are made by the list window when the record is posted.
 */
#include "orderpatch/pricing/U_LiberacaoPrecoDetalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "orderpatch/pricing/LiberacaoPreco.h"
#include "orderpatch/pricing/U_LiberacaoPreco.h"
#include "platform/ui/Messages.h"

TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

namespace {

const QColor clBtnFace{0xF0, 0xF0, 0xF0};

// Changes just the Base role, the background of an entry box, on a copy of the widget's palette,
// so its other colours stay.
void pinta(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

}  // namespace

TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* owner)
    : TCF_LiberacaoPrecoDetalhe(owner, "F_LiberacaoPrecoDetalhe"), Lista(owner) {
    if (owner) LigaDados(owner->DS_MainTable);
    DBEdit3->OnExit = [this] { DBEdit3Exit(); };
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    DBEdit5->OnExit = [this] { DBEdit5Exit(); };
    DBEdit6->OnExit = [this] { DBEdit6Exit(); };
    DBEdit2->OnExit = [this] { DBEdit2Exit(); };
    VuzuzeDBDateTimeEdit1->OnExit = [this] { VuzuzeDBDateTimeEdit1Exit(); };
    DBEdit9->OnExit = [this] { DBEdit9Exit(); };
    DBEdit4->OnExit = [this] { DBEdit4Exit(); };
    VuzuzeDBCheckBox1->OnClick = [this] { VuzuzeDBCheckBox1Click(); };
    cxDBCheckBox1->OnClick = [this] { cxDBCheckBox1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    OnClose = [this](ui::CloseAction&) { FormClose(); };
}

// Falls back to the list window's dataset while no MainTable is connected, so at least one of the
// two must be there before any method that reads the release is called.
db::Dataset& TF_LiberacaoPrecoDetalhe::Dados() const {
    if (MainTable) return *MainTable;
    return Lista->MainTable;
}

bool TF_LiberacaoPrecoDetalhe::Editando() const {
    const db::DataSetState s = Dados().State();
    return s == db::dsEdit || s == db::dsInsert;
}

double TF_LiberacaoPrecoDetalhe::Numero(const char* campo) const {
    const db::Field& f = Dados().FieldByName(campo);
    return f.IsNull() ? 0.0 : f.AsFloat();
}

// Blanks alone count as empty, but the text \"0\" does not; the exits that must skip a zero code
// test for it separately.
bool TF_LiberacaoPrecoDetalhe::Vazio(const char* campo) const {
    return Rotinas::TiraEspacos(Dados().FieldByName(campo).AsString()).empty();
}

// Null stands for a code without an entity. The query is kept between calls, so it is closed and
// opened again for the new code to take effect.
db::Value TF_LiberacaoPrecoDetalhe::IdEntidade(const db::Value& codigo) {
    Q_Entidade.Close();
    Q_Entidade.ParamByName("CODIGO_ENTIDADE").AsVariant(codigo);
    Q_Entidade.Open();
    return Q_Entidade.Eof() ? db::Value() : Q_Entidade.Fields(0).AsVariant();
}

// Without a list window there are no parameters to read, and tables are then looked up by number
// alone.
bool TF_LiberacaoPrecoDetalhe::TabelaPorEmpresa() const {
    return Lista && liberacao::TabelaDescentralizada(Lista->Q_Parametros);
}

// ---------------------------------------------------------------------------- exits

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit() {
    db::Dataset& d = Dados();
    // RegistroAlterado keeps a mere pass through the box from repeating the lookups, and in browse
    // state nothing may be written.
    if (!Vazio("CODIGO_ENTIDADE_REPRESENTANTE") && Numero("CODIGO_ENTIDADE_REPRESENTANTE") != 0 && Editando() &&
        U_MERIX::RegistroAlterado(&d)) {
        // The box holds the entity's code while the release also needs the representative's key,
        // so the way goes in two steps: code to ID_ENTIDADE, then ID_ENTIDADE to
        // CODIGO_REPRESENTANTE. An entity that is no representative stops at the second step.
        db::Value id = IdEntidade(d.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsVariant());
        db::Value rep = U_MERIX::BuscaCampo("MERIX_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", "", id);
        if (rep.isNull()) liberacao::Recusa("Representante não cadastrado!", ui::MsgDlgType::mtWarning, DBEdit3);
        d.FieldByName("CODIGO_REPRESENTANTE").AsVariant(rep);
        d.FieldByName("Representante")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.V_ENTIDADE", "NOME_FANTASIA", "ID_ENTIDADE", "", id));
        // The key and the name are already in the record when an inactive agent is refused; the
        // abort leaves them there and skips the suggestions below.
        if (U_MERIX::EntidadeAtiva(id.asFloat()) == 0)
            liberacao::Recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::MsgDlgType::mtError);
    }
    // Reached with an unchanged or empty code too; the suggestion itself checks that the record is
    // being edited and that both codes are filled.
    SugereTabelaCondicao();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit() {
    db::Dataset& d = Dados();
    if (!Vazio("CODIGO_ENTIDADE_CLIENTE") && Editando() && U_MERIX::RegistroAlterado(&d)) {
        db::Value id = IdEntidade(d.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsVariant());
        // Same two steps as for the agent, ending in the client's key, which the table and
        // condition queries use in place of the typed code.
        db::Value cli = U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", "", id);
        if (cli.isNull()) liberacao::Recusa("Cliente não cadastrado!", ui::MsgDlgType::mtWarning, DBEdit1);
        d.FieldByName("CODIGO_CLIENTE").AsVariant(cli);
        d.FieldByName("Cliente")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.V_ENTIDADE", "NOME_FANTASIA", "ID_ENTIDADE", "", id));
        if (Numero("CODIGO_ENTIDADE_CLIENTE") != 0 && U_MERIX::EntidadeAtiva(id.asFloat()) == 0)
            liberacao::Recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::MsgDlgType::mtError);
    }
    SugereTabelaCondicao();
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit() {
    db::Dataset& d = Dados();
    const std::string numero = Rotinas::TiraEspacos(d.FieldByName("Número Tabela").AsString());
    if (numero.empty() || numero == "0" || !Editando() || !U_MERIX::RegistroAlterado(&d)) return;
    db::Query q("Data_Base");
    q.SQL.Add("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO");
    q.SQL.Add("  FROM MERIX_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO_TABELA");
    const bool porEmpresa = TabelaPorEmpresa();
    // With tables kept per company the number alone does not identify one, so the release's own
    // company narrows the search.
    if (porEmpresa) q.SQL.Add(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    q.ParamByName("NUMERO_TABELA").AsString(numero);
    if (porEmpresa) q.ParamByName("CODIGO_EMPRESA").AsVariant(d.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.Open();
    if (q.Eof()) liberacao::Recusa("Tabela de preço não cadastrada!", ui::MsgDlgType::mtWarning, DBEdit5);
    d.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant(q.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant());
    d.FieldByName("Tabela Preço").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
    // A table of type 'UN' empties and locks the payment condition. The next call stores the
    // quantity flag in the record, where the list window's save reads it to decide whether a
    // quantity is required.
    AtivaCondicao(q.FieldByName("TIPO_PRECO").AsString() != "UN");
    AtivaQuantidadePrevista(q.FieldByName("VARIACAO").AsFloat() == 1);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit() {
    db::Dataset& d = Dados();
    if (!Editando()) return;
    if (Vazio("CODIGO_CONDICAO_PAGAMENTO")) {
        d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Clear();
        return;
    }
    const std::string codigo = Rotinas::TiraEspacos(d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString());
    if (codigo != "0" && U_MERIX::RegistroAlterado(&d)) {
        // The code is read once into chave and serves both lookups, so the key and the description
        // belong to the same condition.
        const db::Value chave = d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsVariant();
        d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                           "CODIGO_CONDICAO_PAGAMENTO", "", chave));
        d.FieldByName("Condição Pagamento")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO", "",
                                           chave));
    }
    // Checked even when the code did not change, because the client or the table may have changed
    // since the condition was typed.
    if (!liberacao::CondicaoPermitida(Numero("CODIGO_CLIENTE"), Numero("SEQUENCIAL_TABELA_PRECO"),
                                      Numero("SEQUENCIAL_CONDICAO_PAGAMENTO"))) {
        // Unlike the other refusals, which leave the record as typed, this one empties key,
        // description and code before the abort, so that no rejected condition stays in the
        // release.
        ui::Messages::MessageDlg("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
        d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
        d.FieldByName("Condição Pagamento").Clear();
        d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Clear();
        ui::Abort();
    }
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit() {
    db::Dataset& d = Dados();
    if (!Vazio("CODIGO_PRODUTO") && Editando()) {
        const db::Value codigo = d.FieldByName("CODIGO_PRODUTO").AsVariant();
        // There is no test for a changed record here, so the product is looked up at each exit
        // while the release is edited.
        db::Value seq = U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "", codigo);
        if (seq.isNull()) liberacao::Recusa("Produto não cadastrado!", ui::MsgDlgType::mtWarning, DBEdit2);
        d.FieldByName("SEQUENCIAL_PRODUTO").AsVariant(seq);
        d.FieldByName("Produto").AsVariant(
            U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "DESCRICAO", "SEQUENCIAL_PRODUTO", "", seq));
    }
    // The price lookup reads SEQUENCIAL_PRODUTO, so it must follow the assignment above.
    VuzuzeDBDateTimeEdit1Exit();
}

void TF_LiberacaoPrecoDetalhe::VuzuzeDBDateTimeEdit1Exit() {
    db::Dataset& d = Dados();
    // Only a new release takes the table price while the user types. For an existing one the list
    // window fetches it at the save, if the product or the table changed.
    if (d.State() != db::dsInsert) return;
    // isHidden tells whether the panel itself was hidden, whereas isVisible would also be false
    // while the window around it is not shown. A hidden quantity panel means a table that does not
    // vary, and the quantity goes in as 0.
    auto preco = liberacao::ConsultaPrecoTabela(Numero("SEQUENCIAL_TABELA_PRECO"), Numero("SEQUENCIAL_PRODUTO"),
                                                Numero("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                Panel2->isHidden() ? 0 : Numero("PESO_MINIMO_LIBERACAO"));
    // When the table has no item for the product, the previous values stay, among them those
    // copied from an order item.
    if (!preco) return;
    d.FieldByName("Preço Anterior").AsFloat(preco->preco);
    d.FieldByName("PRECO_CUSTO_ANTERIOR").AsFloat(preco->precoCusto);
    d.FieldByName("VENDA_LIBERADA").AsVariant(preco->vendaLiberada);
}

// The quantity can move the product into another quantity band, so a new release's price is
// fetched again.
void TF_LiberacaoPrecoDetalhe::DBEdit9Exit() { VuzuzeDBDateTimeEdit1Exit(); }

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit() {
    // An early warning only: the message neither aborts nor changes the record, and the user can
    // go on to correct the price. The same check in the list window's BeforePost is the one that
    // stops a save.
    if (!Lista) return;
    liberacao::Alcada a = liberacao::ChecaAlcada(Numero("Preço Anterior"), Numero("Preço Liberado"),
                                                 liberacao::FaixasUsuario(),
                                                 [this] { return liberacao::PermiteForaFaixa(Lista->Q_PermissaoUsuario); });
    if (a.resultado == liberacao::Alcada::Resultado::Recusada)
        ui::Messages::MessageDlg(a.aviso, ui::MsgDlgType::mtWarning, ui::mbOK);
}

// ---------------------------------------------------------------------------- check boxes

void TF_LiberacaoPrecoDetalhe::CaixaSegue(ui::TDBCheckBox* marca, ui::TDBEdit* caixa, const char* campo) {
    // Clicks raised while the window is not active, such as those caused by moving to another
    // record, must not write to the dataset.
    if (!Ativo) return;
    if (marca->Checked()) {
        caixa->setEnabled(true);
        pinta(caixa, ui::clWindow);
        if (caixa->isVisible()) caixa->setFocus(Qt::OtherFocusReason);
    } else {
        caixa->setEnabled(false);
        pinta(caixa, clBtnFace);
        // Unticking also sets the value to 0, so a commission of 2.5 typed earlier is not saved
        // behind a disabled box.
        if (Editando()) Dados().FieldByName(campo).AsFloat(0);
    }
}

void TF_LiberacaoPrecoDetalhe::VuzuzeDBCheckBox1Click() { CaixaSegue(VuzuzeDBCheckBox1, DBEdit7, "COMISSAO"); }

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click() { CaixaSegue(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO"); }

// ---------------------------------------------------------------------------- show and close

void TF_LiberacaoPrecoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    // In an existing release the boxes that identify it are locked along with their search
    // buttons; the released price, the commission and the released cost are not among them.
    const bool alteracao = Dados().State() == db::dsEdit;
    for (ui::TDBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) e->ReadOnly = alteracao;
    VuzuzeDBDateTimeEdit1->ReadOnly = alteracao;
    for (ui::TSpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(!alteracao);
    VuzuzeDBCheckBox1Click();
    // From here on CaixaSegue acts, and the two calls below bring the boxes in line with the
    // record's check marks.
    Ativo = true;
    VuzuzeDBCheckBox1Click();
    cxDBCheckBox1Click();
    // Rebuilds the quantity panel from the stored flag. A new release has no flag yet, which reads
    // as 0 and hides the panel until a table that varies is chosen.
    AtivaQuantidadePrevista(Numero("VARIACAO_UNIDADE_VENDIDA") == 1);
    // The order item comes after the general setup because its loading locks boxes and may show
    // the quantity panel again; done earlier, the lines above would undo that.
    if (!vLiberacaoTelaPedido.empty()) CarregaLiberacaoTelaPedido();
    // A release made from an order item is read-only in the shown list.
    const bool travada = Lista && Lista->isVisible() && !Dados().FieldByName("SEQUENCIAL_ITEM_PEDIDO").IsNull();
    for (ui::TPanel* p : {Panel1, Panel2, Panel3}) p->setEnabled(!travada);
    // A disabled panel makes its boxes report disabled too, so a locked release does not try to
    // take the focus.
    if (DBEdit3->isVisible() && DBEdit3->isEnabled()) DBEdit3->setFocus(Qt::OtherFocusReason);
}

// Makes CaixaSegue ignore clicks until the next FormShow has set the window up.
void TF_LiberacaoPrecoDetalhe::FormClose() { Ativo = false; }

// ---------------------------------------------------------------------------- suggestions

void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao() {
    if (!Editando() || Vazio("CODIGO_ENTIDADE_REPRESENTANTE") || Vazio("CODIGO_ENTIDADE_CLIENTE")) return;
    // The table goes first, since the condition query uses the table key this call may just have
    // written.
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco() {
    db::Dataset& d = Dados();
    const bool porEmpresa = TabelaPorEmpresa();
    auto toma = [&d](db::Query& q) {
        d.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant(q.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant());
        d.FieldByName("Número Tabela").AsVariant(q.FieldByName("NUMERO_TABELA").AsVariant());
        d.FieldByName("Tabela Preço").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
    };
    db::Query cliente("Data_Base");
    cliente.SQL.Add("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO");
    cliente.SQL.Add("  FROM MERIX_FIN.CLIENTE_TABELA_PRECO C, MERIX_VEN.TABELA_PRECO T");
    cliente.SQL.Add(" WHERE T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO");
    cliente.SQL.Add("   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND NVL(T.CANCELADO, 0) <> 1");
    if (porEmpresa) cliente.SQL.Add("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Oracle sorts nulls first in a descending order; NVL turns them into 0, so the client's
    // default table comes out ahead of the rest.
    cliente.SQL.Add(" ORDER BY NVL(C.PADRAO, 0) DESC");
    cliente.ParamByName("CODIGO_CLIENTE").AsFloat(Numero("CODIGO_CLIENTE"));
    if (porEmpresa) cliente.ParamByName("CODIGO_EMPRESA").AsFloat(Numero("CODIGO_EMPRESA"));
    cliente.Open();
    if (!cliente.Eof()) toma(cliente);
    // The agent's tables are a fallback: a table just found for the client, or one already in the
    // record, ends the search.
    if (!Vazio("Número Tabela") || Vazio("CODIGO_REPRESENTANTE")) return;
    db::Query agente("Data_Base");
    // COUNT(1) OVER() puts the total number of rows on each row, so the first one tells whether
    // the choice is unique. With one table it reads 1 and the table is taken; with three it reads
    // 3 and nothing is suggested.
    agente.SQL.Add("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO, COUNT(1) OVER() QTDE_TABELA");
    agente.SQL.Add("  FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE R, MERIX_VEN.TABELA_PRECO T");
    agente.SQL.Add(" WHERE T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO");
    agente.SQL.Add("   AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1");
    if (porEmpresa) agente.SQL.Add("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    agente.ParamByName("CODIGO_REPRESENTANTE").AsFloat(Numero("CODIGO_REPRESENTANTE"));
    if (porEmpresa) agente.ParamByName("CODIGO_EMPRESA").AsFloat(Numero("CODIGO_EMPRESA"));
    agente.Open();
    if (!agente.Eof() && agente.FieldByName("QTDE_TABELA").AsFloat() == 1) toma(agente);
}

void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento() {
    db::Dataset& d = Dados();
    auto consulta = [this](db::Query& q, bool principal) {
        // DISTINCT matters for the count below: a condition reached through several rows must
        // appear once to pass for the single choice.
        q.SQL.Add(liberacao::SqlCondicoesPermitidas(
            "DISTINCT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO, CP.SEQUENCIAL_CONDICAO_PAGAMENTO", ":CODIGO_CLIENTE",
            ":SEQUENCIAL_TABELA_PRECO"));
        // The text is appended as one more condition, so the shared statement must end inside its
        // WHERE clause and keep the alias S.
        if (principal) q.SQL.Add("   AND S.PRINCIPAL = 1");
        q.ParamByName("CODIGO_CLIENTE").AsFloat(Numero("CODIGO_CLIENTE"));
        q.ParamByName("SEQUENCIAL_TABELA_PRECO").AsFloat(Numero("SEQUENCIAL_TABELA_PRECO"));
        q.Open();
    };
    auto toma = [&d](db::Query& q) {
        d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsVariant(q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsVariant());
        d.FieldByName("Condição Pagamento").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
        d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .AsVariant(q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
    };
    db::Query todas("Data_Base");
    consulta(todas, false);
    if (todas.Eof()) return;
    // A second row is probed instead of counted: if Next reaches the end there was exactly one
    // condition, and First goes back to it. With two or more, the choice falls to the query for
    // the principal ones below.
    todas.Next();
    if (todas.Eof()) {
        todas.First();
        return toma(todas);
    }
    db::Query principal("Data_Base");
    consulta(principal, true);
    // Of several principal conditions the first returned is taken; with none, the record keeps
    // what it has.
    if (!principal.Eof()) toma(principal);
}

void TF_LiberacaoPrecoDetalhe::AtivaCondicao(bool aplica) {
    db::Dataset& d = Dados();
    if (!aplica) {
        // Fields can be written only in edit or insert state, so a browsed record is put into edit
        // before the condition is emptied.
        if (!Editando()) d.Edit();
        d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Clear();
        d.FieldByName("Condição Pagamento").Clear();
        d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
    }
    DBEdit6->ReadOnly = !aplica;
    pinta(DBEdit6, aplica ? ui::clWindow : ui::clMenu);
    SpeedButton4->setEnabled(aplica);
    CondicaoAtiva = aplica;
}

void TF_LiberacaoPrecoDetalhe::AtivaQuantidadePrevista(bool varia) {
    Panel2->setVisible(varia);
    // The panel follows the table even for a record that is merely shown; the flag and the
    // quantity are written only during an edit.
    if (!Editando()) return;
    if (!varia) Dados().FieldByName("PESO_MINIMO_LIBERACAO").Clear();
    Dados().FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat(varia ? 1 : 0);
}

// ---------------------------------------------------------------------------- order item

void TF_LiberacaoPrecoDetalhe::CarregaLiberacaoTelaPedido() {
    db::Dataset& d = Dados();
    // Only the first entry is used, and the list must not be empty; FormShow tests that before
    // calling.
    const TLiberacaoTelaPedido& e = vLiberacaoTelaPedido.front();
    // An existing release takes just the new price from the order item; its keys and other values
    // stay as stored.
    if (d.State() == db::dsEdit) {
        d.FieldByName("Preço Liberado").AsFloat(e.PRECO_LIBERADO);
    } else if (d.State() == db::dsInsert) {
        d.FieldByName("CODIGO_EMPRESA").AsFloat(e.CODIGO_EMPRESA);
        // The agent precedes the client because suggestions start once both codes are filled, here
        // in DBEdit1Exit. Each exit may refuse its value, and the abort then leaves the rest of
        // the item unloaded.
        d.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(e.CODIGO_REPRESENTANTE);
        DBEdit3Exit();
        d.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat(e.CODIGO_CLIENTE);
        DBEdit1Exit();
        // Overwrites the table that the client's exit may have suggested, so the order item's own
        // table decides. It must precede the product, whose exit looks up a price in this table.
        d.FieldByName("Número Tabela").AsString(e.NUMERO_TABELA);
        DBEdit5Exit();
        d.FieldByName("CODIGO_PRODUTO").AsFloat(e.CODIGO_PRODUTO);
        DBEdit2Exit();
        // Written after the product's exit, which may have put the table's prices in these fields.
        d.FieldByName("Preço Anterior").AsFloat(e.PRECO_ANTERIOR);
        d.FieldByName("Preço Liberado").AsFloat(e.PRECO_LIBERADO);
        d.FieldByName("Data").AsDateTime(e.DATA);
        d.FieldByName("COMISSAO").AsFloat(e.COMISSAO);
        d.FieldByName("ALTERA_COMISSAO").AsFloat(e.ALTERA_COMISSAO);
        d.FieldByName("PRECO_CUSTO_ANTERIOR").AsFloat(e.PRECO_CUSTO_ANTERIOR);
        d.FieldByName("PRECO_CUSTO_LIBERADO").AsFloat(e.PRECO_CUSTO_LIBERADO);
        d.FieldByName("ALTERA_PRECO_CUSTO").AsFloat(e.ALTERA_PRECO_CUSTO);
        d.FieldByName("VENDA_LIBERADA").AsFloat(e.VENDA_LIBERADA);
        d.FieldByName("LIBERADO_PRECO_FORA_ALCADA").AsFloat(e.LIBERADO_PRECO_FORA_ALCADA);
        d.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(e.SEQUENCIAL_ITEM_PEDIDO);
        // The box is read-only here when DBEdit5Exit found a table of type 'UN'; the order item's
        // condition is then left out.
        if (!DBEdit6->ReadOnly) {
            d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(e.SEQUENCIAL_CONDICAO_PAGAMENTO);
            d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString(e.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit();
        }
        // Looks the price up again now that the condition is known. If the table has the product,
        // this replaces the previous price, the previous cost and VENDA_LIBERADA copied above;
        // otherwise the order item's values remain.
        VuzuzeDBDateTimeEdit1Exit();
        // The quantity needs one more price lookup, made by the exit below, and DBEdit4Exit then
        // measures the discount against the final previous price.
        if (!Panel2->isHidden()) d.FieldByName("PESO_MINIMO_LIBERACAO").AsFloat(e.PESO_MINIMO_LIBERACAO);
        DBEdit9Exit();
        DBEdit4Exit();
        B_Novo->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9,
                                                      VuzuzeDBDateTimeEdit1, DBEdit4}) {
        w->setEnabled(false);
        // The released price goes through the loop as well, but keeps its colour and is enabled
        // again right after, as the one value to be decided here.
        if (w != DBEdit4) pinta(w, clBtnFace);
    }
    DBEdit4->setEnabled(true);
    Label4->setEnabled(true);
    DBChk_VendaLiberada->setEnabled(true);
    for (ui::TSpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(false);
}

// ---------------------------------------------------------------------------- searches

void TF_LiberacaoPrecoDetalhe::Pesquisa(QWidget* caixa, const char* campo, const std::string& sql, int resultado,
                                        int coluna, int operador, bool numero,
                                        void (TF_LiberacaoPrecoDetalhe::*saida)()) {
    // Shared path of the search buttons: pick a value, write it to the field, then run the box's
    // own exit, so a picked code passes the same checks as a typed one.
    if (caixa->isVisible() && caixa->isEnabled()) caixa->setFocus(Qt::OtherFocusReason);
    if (!F_PesquisaGlobal5) return;
    db::Value v = F_PesquisaGlobal5->Open(sql, resultado, coluna, operador, pgWordSearch);
    // A search closed without a choice returns Null and leaves the record and its state untouched.
    if (v.isNull()) return;
    db::Dataset& d = Dados();
    // The edit must start before the exit is called, because the exits ignore a record that is not
    // being edited.
    if (!Editando()) d.Edit();
    if (numero)
        d.FieldByName(campo).AsFloat(v.asFloat());
    else
        d.FieldByName(campo).AsVariant(v);
    (this->*saida)();
}

// The searches that depend on an earlier box list nothing while that box is empty; the keys
// they use are numbers read from the release, written as number literals.
void TF_LiberacaoPrecoDetalhe::SpeedButton2Click() {
    Pesquisa(DBEdit3, "CODIGO_ENTIDADE_REPRESENTANTE",
             "SELECT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Nome Fantasia\""
             "  FROM MERIX_VEN.V_ENTIDADE E, MERIX_FIN.REPRESENTANTE R WHERE R.ID_ENTIDADE = E.ID_ENTIDADE",
             1, 2, 3, true, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click() {
    // Only clients linked to the release's agent are offered; without an agent the literal is 0.
    Pesquisa(DBEdit1, "CODIGO_ENTIDADE_CLIENTE",
             "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Fantasia\", E.NOME \"Razão Social\","
             "       E.CGC_CPF \"CNPJ\""
             "  FROM MERIX_VEN.V_ENTIDADE E, MERIX_FIN.CLIENTE C, MERIX_FIN.CLIENTE_REPRESENTANTE CR"
             " WHERE C.ID_ENTIDADE = E.ID_ENTIDADE AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
             "   AND CR.CODIGO_REPRESENTANTE = " + liberacao::NumeroSQL(Numero("CODIGO_REPRESENTANTE")) +
                 " ORDER BY 2",
             1, 2, 3, true, &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click() {
    std::string sql =
        "SELECT T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\""
        "  FROM MERIX_VEN.TABELA_PRECO T, MERIX_VEN.TABELA_PRECO_REPRESENTANTE R"
        " WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
        "   AND R.CODIGO_REPRESENTANTE = " + liberacao::NumeroSQL(Numero("CODIGO_REPRESENTANTE")) +
        "   AND NVL(T.CANCELADO, 0) <> 1";
    // The company comes from the list window's box, not from the release, and asking for it also
    // moves Q_Empresa to that company.
    if (TabelaPorEmpresa() && Lista) sql += " AND T.CODIGO_EMPRESA = " + liberacao::NumeroSQL(Lista->EmpresaEscolhida());
    Pesquisa(DBEdit5, "Número Tabela", sql, 1, 1, 3, false, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click() {
    // Here the code is the second column of the select and the description the first, so the
    // result column is 2 and the search column 1, the reverse of the agent's search.
    Pesquisa(DBEdit6, "CODIGO_CONDICAO_PAGAMENTO",
             liberacao::SqlCondicoesPermitidas("DISTINCT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\"",
                                               liberacao::NumeroSQL(Numero("CODIGO_CLIENTE")),
                                               liberacao::NumeroSQL(Numero("SEQUENCIAL_TABELA_PRECO"))),
             2, 1, 3, false, &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click() {
    // EXISTS lists a product once, however many item rows the table holds for it; a join would
    // repeat it.
    Pesquisa(DBEdit2, "CODIGO_PRODUTO",
             "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM MERIX_VEN.PRODUTO P"
             " WHERE EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_PRECO I WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
             "                  AND I.SEQUENCIAL_TABELA_PRECO = " +
                 liberacao::NumeroSQL(Numero("SEQUENCIAL_TABELA_PRECO")) + ")",
             1, 2, 1, false, &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}
