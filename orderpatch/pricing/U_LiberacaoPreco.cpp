/*
 * Lists the price releases of one company and enforces the rules of a save. Choosing a company
 * reloads Q_Parametros and MainTable together. The detail window, created with this one, edits the
 * same MainTable, so its inserts and posts arrive here as dataset events: AfterInsert fills the
 * defaults, and BeforePost checks entities, required fields, table, price, band, condition and
 * quantity in that order. A refusal aborts the post, so the checks after it do not run.
 */
#include "orderpatch/pricing/U_LiberacaoPreco.h"

#include <cmath>
#include <utility>

#include "framework/U_MERIX.h"
#include "orderpatch/pricing/LiberacaoPreco.h"
#include "orderpatch/pricing/U_LiberacaoPrecoDetalhe.h"
#include "orderpatch/pricing/U_LiberacaoPrecoProduto.h"
#include "platform/ui/Messages.h"

TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

using liberacao::Numero;
using liberacao::Recusa;

namespace {

// Two nulls count as equal and a null differs from any number, so a key going from null to 0 is a
// change, while 5 against 5 is not.
bool mesmoValor(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.asFloat() == b.asFloat();
}

// An entity code typed in the release: inactive entities are refused.
void checaEntidade(db::Dataset& d, const char* campo, const char* texto) {
    const db::Field& f = d.FieldByName(campo);
    if (f.IsNull() || f.AsFloat() == 0) return;
    db::Value id = U_MERIX::BuscaCampo("MERIX_VEN.V_ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "", f.AsVariant());
    // A code that finds no entity goes on as id 0, which leaves that case to EntidadeAtiva.
    if (U_MERIX::EntidadeAtiva(id.isNull() ? 0 : id.asFloat()) == 0) Recusa(texto, ui::MsgDlgType::mtError);
}

}  // namespace

TF_LiberacaoPreco::TF_LiberacaoPreco(QWidget* owner) : TCF_LiberacaoPreco(owner, "F_LiberacaoPreco") {
    MainTable.AfterInsert = [this](db::Dataset& d) { MainTableAfterInsert(d); };
    MainTable.BeforePost = [this](db::Dataset& d) { MainTableBeforePost(d); };
    MainTable.AfterOpen = [this](db::Dataset& d) { MainTableAfterOpen(d); };
    DBLookupComboBox1->OnClick = [this] { DBLookupComboBox1CloseUp(); };
    DBGrid1->OnDblClick = [this] { B_NovoClick(DBGrid1); };
    DBGrid1->OnTitleClick = [this](const ui::TColumn& c) { CliqueTitulo(*DBGrid1, c); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    OnDestroy = [this] { FormDestroy(); };

    // The global names the newest detail window, so code in this class goes through Detalhe, which
    // stays right when a second list window exists.
    Detalhe = new TF_LiberacaoPrecoDetalhe(this);
    F_LiberacaoPrecoDetalhe = Detalhe;
    Q_Empresa.Close();
    Q_Empresa.Open();
    ReabreParametros(Q_Empresa.Eof() ? 0 : Numero(Q_Empresa, "CODIGO_EMPRESA"));
}

TF_LiberacaoPreco::~TF_LiberacaoPreco() { FormDestroy(); }

// Runs from OnDestroy and from the destructor, so each step must bear repeating: the exchange
// leaves Detalhe null before the delete, and the globals are reset only while they still name
// these windows, not those of a later instance.
void TF_LiberacaoPreco::FormDestroy() {
    MainTable.Close();
    if (Detalhe) {
        if (F_LiberacaoPrecoDetalhe == Detalhe) F_LiberacaoPrecoDetalhe = nullptr;
        delete std::exchange(Detalhe, nullptr);
    }
    if (F_LiberacaoPreco == this) F_LiberacaoPreco = nullptr;
}

// Besides returning the key, this moves Q_Empresa to its row. A key that is not in the list is
// treated like an empty box: the first company is written into the box, so that the box and the
// returned number agree.
double TF_LiberacaoPreco::EmpresaEscolhida() {
    if (!Q_Empresa.Active()) return 0;
    db::Value chave = DBLookupComboBox1->KeyValue();
    if (!chave.isNull() && Q_Empresa.Locate("CODIGO_EMPRESA", chave)) return chave.asFloat();
    Q_Empresa.First();
    if (Q_Empresa.Eof()) return 0;
    DBLookupComboBox1->setKeyValue(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant());
    return Numero(Q_Empresa, "CODIGO_EMPRESA");
}

void TF_LiberacaoPreco::ReabreParametros(double empresa) {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").AsFloat(empresa);
    Q_Parametros.Open();
}

void TF_LiberacaoPreco::FormShow() {
    TF_EntryGrid5::FormShow();
    // The box must hold the current company before the search, which takes the company from it.
    DBLookupComboBox1->setKeyValue(db::Value(U_MERIX::EmpresaAtual()));
    B_Localiza->Click();
}

void TF_LiberacaoPreco::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    const double empresa = EmpresaEscolhida();
    // The rules read the parameters of the company whose releases are listed, whichever way the
    // company was chosen (the box, the window's show or the order detail window).
    ReabreParametros(empresa);
    MainTable.Close();
    MainTable.ParamByName("CODIGO_EMPRESA").AsFloat(empresa);
    MainTable.Open();
}

void TF_LiberacaoPreco::DBLookupComboBox1CloseUp() { B_LocalizaClick(); }

void TF_LiberacaoPreco::B_NovoClick(QObject* Sender) {
    if (!Detalhe) return;
    if (Sender == B_Novo) {
        Detalhe->NovoRegistro(MainTable);
    } else if (Sender == B_Altera || Sender == DBGrid1) {
        if (!MainTable.Active() || MainTable.IsEmpty()) return;
        Detalhe->AlteraRegistro(MainTable);
    } else if (Sender == B_Exclui) {
        if (B_Exclui->isEnabled()) Detalhe->ExcluiRegistro(MainTable, true, 0);
    }
}

void TF_LiberacaoPreco::MainTableAfterInsert(db::Dataset& d) {
    d.FieldByName("ID_LIBERACAO_PRECO").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_LIBERACAO_PRECO"));
    d.FieldByName("CODIGO_EMPRESA").AsFloat(EmpresaEscolhida());
    // The time of day is the fraction of the day number, so floor keeps the date alone: 45000.75
    // becomes 45000.
    d.FieldByName("Data").AsDateTime(db::DateTime{std::floor(U_MERIX::DataHoraServidor())});
    d.FieldByName("ALTERA_COMISSAO").AsFloat(0);
    d.FieldByName("ALTERA_PRECO_CUSTO").AsFloat(0);
    d.FieldByName("VENDA_LIBERADA").AsFloat(0);
    d.FieldByName("Usuário Liberação").AsString(U_MERIX::UsuarioAtual());
    d.FieldByName("REDE").AsFloat(0);
    db::Value metodo = U_MERIX::BuscaConfig("CALCULO_FATURAMENTO");
    // Under any setting other than METODO_C, or with none, the new release keeps just the defaults
    // above; METODO_C goes on to copy from an existing release.
    if (metodo.isNull() || metodo.asString() != "METODO_C") return;
    db::Query ultima("Data_Base");
    // Both sort keys are descending and only the first row is read. NVL lets a table whose
    // CANCELADO is null count as not cancelled; a bare comparison with null would drop it.
    ultima.SQL.Add(SqlLiberacoes("   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(T.CANCELADO, 0) <> 1",
                                 " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC"));
    ultima.ParamByName("CODIGO_EMPRESA").AsVariant(d.FieldByName("CODIGO_EMPRESA").AsVariant());
    ultima.Open();
    if (ultima.Eof()) return;
    for (const char* campo :
         {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
          "CODIGO_ENTIDADE_REPRESENTANTE", "Representante", "CODIGO_ENTIDADE_CLIENTE", "Cliente", "Número Tabela",
          "Tabela Preço", "Condição Pagamento", "CODIGO_CONDICAO_PAGAMENTO"})
        d.FieldByName(campo).AsVariant(ultima.FieldByName(campo).AsVariant());
}

void TF_LiberacaoPreco::MainTableBeforePost(db::Dataset& d) {
    using ui::MsgDlgType;
    TF_LiberacaoPrecoDetalhe* det = Detalhe;
    checaEntidade(d, "CODIGO_ENTIDADE_CLIENTE",
                  "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    checaEntidade(d, "CODIGO_ENTIDADE_REPRESENTANTE",
                  "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    if (d.FieldByName("SEQUENCIAL_PRODUTO").IsNull())
        Recusa("Não foi informado o produto. Por favor, verifique!", MsgDlgType::mtError, det ? det->DBEdit2 : nullptr);
    if (d.FieldByName("Preço Liberado").IsNull())
        Recusa("Não foi informado o Preço Liberado. Por favor, verifique!", MsgDlgType::mtError,
               det ? det->DBEdit4 : nullptr);
    // Cleared at each save and set again below only for an out-of-band price, so a mark from an
    // earlier save does not outlive a corrected price.
    d.FieldByName("LIBERADO_PRECO_FORA_ALCADA").AsFloat(0);

    // The table must exist (within the company when tables are per company).
    db::Query tabela("Data_Base");
    tabela.SQL.Add("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO FROM MERIX_VEN.TABELA_PRECO");
    tabela.SQL.Add(" WHERE NUMERO_TABELA = :NUMERO_TABELA");
    const bool porEmpresa = liberacao::TabelaDescentralizada(Q_Parametros);
    if (porEmpresa) tabela.SQL.Add(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    tabela.ParamByName("NUMERO_TABELA").AsString(d.FieldByName("Número Tabela").AsString());
    if (porEmpresa) tabela.ParamByName("CODIGO_EMPRESA").AsVariant(d.FieldByName("CODIGO_EMPRESA").AsVariant());
    tabela.Open();
    if (tabela.Eof())
        Recusa("Tabela de Preço não existente ou não permitida para a empresa selecionada! ", MsgDlgType::mtError);

    // The previous price is refreshed before the band check, so that the check measures the
    // discount against the table price of this save, never a stale or empty one.
    const bool varia = Numero(d, "VARIACAO_UNIDADE_VENDIDA") == 1;
    const db::Field& produto = d.FieldByName("SEQUENCIAL_PRODUTO");
    const db::Field& seqTabela = d.FieldByName("SEQUENCIAL_TABELA_PRECO");
    // An edit that changes just the released price keeps the previous price recorded with the
    // release; a new product or table makes that price meaningless, so it is fetched again.
    const bool mudou = d.State() == db::dsInsert ||
                       (d.State() == db::dsEdit &&
                        (!mesmoValor(produto.AsVariant(), produto.OldValue()) ||
                         !mesmoValor(seqTabela.AsVariant(), seqTabela.OldValue())));
    if (mudou) {
        // The quantity counts only for a table that varies by the unit sold; otherwise 0 is
        // passed. When the table has no item for the product, both previous prices stay as they
        // are.
        auto preco = liberacao::ConsultaPrecoTabela(Numero(d, "SEQUENCIAL_TABELA_PRECO"), Numero(d, "SEQUENCIAL_PRODUTO"),
                                                    Numero(d, "SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                    varia ? Numero(d, "PESO_MINIMO_LIBERACAO") : 0);
        if (preco) {
            d.FieldByName("Preço Anterior").AsFloat(preco->preco);
            d.FieldByName("PRECO_CUSTO_ANTERIOR").AsFloat(preco->precoCusto);
        }
    }

    using R = liberacao::Alcada::Resultado;
    // The right is passed as a function so that its query runs only when no band covers the
    // discount. With 10.00 before and 9.00 released, a band is compared with 1.00 or with 10
    // percent, by its type.
    liberacao::Alcada a =
        liberacao::ChecaAlcada(Numero(d, "Preço Anterior"), Numero(d, "Preço Liberado"), liberacao::FaixasUsuario(),
                               [this] { return liberacao::PermiteForaFaixa(Q_PermissaoUsuario); });
    if (a.resultado == R::Recusada) Recusa(a.aviso, MsgDlgType::mtWarning);
    // A price without a discount leaves the recorded user alone; an accepted discount is put down
    // to the user who saves it.
    if (a.resultado != R::SemDesconto) d.FieldByName("Usuário Liberação").AsString(U_MERIX::UsuarioAtual());
    if (a.resultado == R::ForaDaFaixa) d.FieldByName("LIBERADO_PRECO_FORA_ALCADA").AsFloat(1);

    db::Query unica("Data_Base");
    unica.SQL.Add("SELECT /*PRG#295*/ 1 FROM MERIX_VEN.TABELA_PRECO TP");
    unica.SQL.Add(" WHERE TP.TIPO_PRECO = 'UN' AND TP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO");
    unica.ParamByName("SEQUENCIAL_TABELA_PRECO").AsFloat(Numero(d, "SEQUENCIAL_TABELA_PRECO"));
    unica.Open();
    // A row here means a table of type 'UN', whose releases carry no payment condition, so the key
    // is emptied instead of checked. For the other types an empty condition reaches the check as
    // 0.
    if (!unica.Eof()) {
        d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
    } else if (!liberacao::CondicaoPermitida(Numero(d, "CODIGO_CLIENTE"), Numero(d, "SEQUENCIAL_TABELA_PRECO"),
                                             Numero(d, "SEQUENCIAL_CONDICAO_PAGAMENTO"))) {
        Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
               MsgDlgType::mtWarning);
    }

    // The flag was stored in the record by the detail window when the table was chosen. An empty
    // quantity reads as 0 and is refused like a negative one.
    if (varia && Numero(d, "PESO_MINIMO_LIBERACAO") <= 0)
        Recusa("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.",
               MsgDlgType::mtError);
}

void TF_LiberacaoPreco::MainTableAfterOpen(db::Dataset& d) {
    Ativa_Desativa_Botoes();
    for (const char* campo : {"Preço Anterior", "Preço Liberado", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        d.FieldByName(campo).DisplayFormat = "##,###,##0.0000";
    d.FieldByName("COMISSAO").DisplayFormat = "##,###,##0.00";
}

void TF_LiberacaoPreco::B_PrintClick() {
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

void TF_LiberacaoPreco::SpeedButton1Click() {
    {
        // The inner block ends the temporary window's life before the list is read again.
        // ShowModal returns once that window is closed, so the reopening shows what was stored
        // meanwhile.
        fw::JanelaTemporaria<TF_LiberacaoPrecoProduto> janela(F_LiberacaoPrecoProduto, new TF_LiberacaoPrecoProduto(this));
        F_LiberacaoPrecoProduto->ShowModal();
    }
    MainTable.Close();
    MainTable.Open();
}
