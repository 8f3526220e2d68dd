// Opening an order item's order from the inquiry: the order list window of the order entry,
// created hidden, narrowed to that one order, its edit action started; afterwards both grids are
// refreshed, keeping their state, when the order's rows of the product changed.
#include <QDate>

#include <cctype>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Messages.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"

namespace {

void aviso(const std::string& texto) { ui::Messages::MessageBox(texto, "Atenção", ui::MB_OK | ui::MB_ICONWARNING); }

// Values compare as values: a null equals only a null; numbers by number.
bool iguais(const db::Value& a, const db::Value& b) {
    // Settled first, so the typed reads below never see a null.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
    if (a.isDate() && b.isDate()) return a.asDate().days == b.asDate().days;
    // Values of different kinds, such as a number against a text, are compared by their text.
    return a.asString() == b.asString();
}

// Gives the first column of the first row, or null when there is no row. The permission checks
// treat that null like 0, so a user without an employee record is refused.
db::Value primeiroValor(const std::string& sql, const char* param = nullptr, const db::Value& valor = {}) {
    db::Query q("Data_Base");
    q.SQL.Add(sql);
    if (param) q.ParamByName(param).setValue(valor);
    q.Open();
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

}  // namespace

// Runs the query's own SQL a second time, with its own parameter values but narrowed to the
// current order, and compares the fresh rows with those the grid still holds. The query must
// therefore not be reopened before this call, or there is nothing old left to compare with.
bool PedidoAlterado(TF_ConsultaEstoqueVendas*, db::Query& consulta) {
    if (!consulta.Active() || consulta.IsEmpty()) return false;
    db::Query rerun("Data_Base");
    rerun.SQL.Add(consulta.SQL.Text());
    // Read before the loop, because Locate moves the query off the row the user was on.
    const db::Value pedido(consulta.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    for (int i = 0; i < rerun.ParamCount(); ++i) {
        std::string nome = rerun.Params[size_t(i)].Name();
        // Makes the name test independent of case; the cast is needed because toupper is undefined
        // for negative char values.
        for (char& c : nome) c = char(std::toupper(static_cast<unsigned char>(c)));
        if (nome == "SEQUENCIAL_PEDIDO") rerun.Params[size_t(i)].setValue(pedido);
        else if (i < consulta.ParamCount()) rerun.Params[size_t(i)].setValue(consulta.Params[size_t(i)].value());
    }
    rerun.Open();
    // An order whose item of this product is gone shows no row any more: the grid still shows it,
    // so that counts as a change too.
    if (rerun.IsEmpty()) return true;
    for (rerun.First(); !rerun.Eof(); rerun.Next()) {
        // Both keys are needed to pair the rows, and the field comparison below relies on the
        // query standing on the row found here.
        if (!consulta.Locate("SEQUENCIAL_PEDIDO;SEQUENCIAL_PRODUTO",
                             {rerun.FieldByName("SEQUENCIAL_PEDIDO").AsVariant(),
                              rerun.FieldByName("SEQUENCIAL_PRODUTO").AsVariant()}))
            return true;
        for (int f = 0; f < rerun.FieldCount(); ++f) {
            db::Field& campo = rerun.Fields(f);
            db::Field* outro = consulta.FindField(campo.FieldName());
            // A column the shown query lacks counts as a change, just like a different value.
            if (!outro || !iguais(campo.AsVariant(), outro->AsVariant())) return true;
        }
    }
    return false;
}

// Leaves the order list in the global F_DigitacaoPedido and frees nothing itself;
// B_DetalhePedidoClick does that on success and on failure alike.
void TF_ConsultaEstoqueVendas::editaPedido() {
    const double empresa = Q_ConsultaDetalhe.FieldByName("CODIGO_EMPRESA").AsFloat();
    const double pedido = Q_ConsultaDetalhe.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    // Drops the time of day: 45000.75 becomes 45000. The same day then serves as both DATA and
    // DATA_FINAL.
    const double emissao = double(int64_t(Q_ConsultaDetalhe.FieldByName("DATA_EMISSAO").AsDateTime().days));
    const db::Value equipe = Q_ConsultaDetalhe.FieldByName("ID_EQUIPE_VENDA").AsVariant();

    F_DigitacaoPedido = new TF_DigitacaoPedido(this);
    F_DigitacaoPedido->origem = "CA";
    db::Query& m = F_DigitacaoPedido->MainTable;
    m.Close();
    // The markers are replaced before the parameters are set, since the inserted text brings in
    // :DATA and :SEQUENCIAL_PEDIDO.
    U_MERIX::SubstituiTextoSQL(m, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
    U_MERIX::SubstituiTextoSQL(m, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    m.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO").AsInteger(0);
    m.ParamByName("REGIAO_VENDA").AsInteger(0);
    m.ParamByName("CODIGO_EQUIPE_VENDA").AsInteger(0);
    m.ParamByName("CONSULTA").AsInteger(0);
    m.ParamByName("CODIGO_EMPRESA").AsFloat(empresa);
    m.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
    m.ParamByName("DATA").AsDateTime(db::DateTime{emissao});
    m.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{emissao});
    m.Open();

    // An empty list means this user may not see the order. With a sales team on the order the
    // action ends with a message naming that team; without one, the employee's own flag decides,
    // and if it is set the edit goes on despite the empty list.
    if (m.IsEmpty()) {
        if (!equipe.isNull()) {
            db::Query q("Data_Base");
            q.SQL.Add(" SELECT e.codigo_equipe_venda ");
            q.SQL.Add("       ,e.descricao ");
            q.SQL.Add("   FROM merix_ven.equipe_venda e ");
            q.SQL.Add("  WHERE e.id_equipe_venda = :id_equipe_venda ");
            q.ParamByName("id_equipe_venda").setValue(equipe);
            q.Open();
            aviso("Este pedido não pode ser exibido. O Funcionário não pertence a Equipe de vendas ou não tem "
                  "permissão para visualizar os pedidos da equipe." +
                  std::string(1, char(13)) + "Verifique no cadastro da Equipe de Vendas " +
                  (q.Eof() ? std::string() : q.Fields(0).AsString()) + " - " +
                  (q.Eof() ? std::string() : q.Fields(1).AsString()) + " na aba Usuários");
            ui::Abort();
        }
        const db::Value ver = primeiroValor(" SELECT f.visualizar_pedidos FROM merix_rh.funcionario f  WHERE f.username = USER ");
        if (ver.isNull() || ver.asFloat() == 0) {
            aviso("Este pedido não pode ser exibido. O Funcionário não tem permissão para visualizar pedidos. "
                  "Verifique as permissões no cadastro de Entidade - Funcionário");
            ui::Abort();
        }
    }
    // Reopened for the order's own company before the edit action starts.
    F_DigitacaoPedido->Q_Parametros.Close();
    F_DigitacaoPedido->Q_Parametros.ParamByName("codigo_empresa").AsFloat(empresa);
    F_DigitacaoPedido->Q_Parametros.Open();
    // Run directly, also when the list has disabled the button (as it does for an empty list).
    F_DigitacaoPedido->B_AlteraClick();
}

// Does nothing for companies of another line of business or without a current item. Otherwise it
// checks the permission, edits, frees the order windows, and refreshes both grids only if the
// order changed.
void TF_ConsultaEstoqueVendas::B_DetalhePedidoClick() {
    if (U_MERIX::RamoAtividadeEmpresa(U_MERIX::EmpresaAtual()) != "FRIG") return;
    if (!Q_ConsultaDetalhe.Active() || Q_ConsultaDetalhe.IsEmpty()) return;
    const db::Value pode = primeiroValor(" SELECT /*PRG# 7654*/ \n        F.ALTERAR_PEDIDOS \n   FROM MERIX_RH.FUNCIONARIO F \n  WHERE F.USERNAME = USER ");
    if (pode.isNull() || pode.asFloat() == 0) {
        aviso("Este pedido não pode ser exibido. O Funcionário não tem permissão para Alterar Pedidos enviados para "
              "Expedição. Verifique as permissões no cadastro de Entidade - Funcionário");
        ui::Abort();
    }

    // Holds a failure of the edit until the end, because the order may already have been changed
    // and the clean-up and refresh must still run.
    std::exception_ptr erro;
    try {
        editaPedido();
    } catch (...) {
        erro = std::current_exception();
    }
    // From here on whatever happened above: the windows go, then the change check.
    if (F_DigitacaoPedidoDetalhe) {
        // Either window may be missing if the edit stopped early. The global is cleared after the
        // free so that later tests do not meet a dangling pointer.
        F_DigitacaoPedidoDetalhe->Free();
        F_DigitacaoPedidoDetalhe = nullptr;
    }
    if (F_DigitacaoPedido) {
        F_DigitacaoPedido->Free();
        F_DigitacaoPedido = nullptr;
    }
    // The order windows share this connection's key lists: the warehouses go back under key 1.
    PreencheAlmoxarifados(1);
    if (PedidoAlterado(this, Q_ConsultaDetalhe)) {
        // Both pictures are taken before the detail query is closed, while the old rows can still
        // be read.
        LayoutConsulta = std::make_unique<TcxGridStatus>(*grdFamiliaGrupo);
        LayoutDetalhe = std::make_unique<TcxGridStatus>(*grdPedidos);
        std::exception_ptr erroJob;
        const db::Value online = U_MERIX::BuscaConfig("estoque_on_line");
        // The update job runs here only if the setting is the number 0; a missing or non-numeric
        // setting skips it.
        if (online.isNumber() && online.asFloat() == 0) {
            try {
                Q_AtualizaEstoque.ExecSQL();
            } catch (...) {
                // A failed job must not stop the grids from being read again, so its error waits
                // too.
                erroJob = std::current_exception();
            }
        }
        lbl_ultimaAtualizacaoJob->setText(QString::fromStdString(UltimaAtualizacaoEstoque(this)));
        Q_ConsultaDetalhe.Close();
        Q_ConsultaDetalhe.Open();
        AtualizaLinhaProduto();
        LayoutConsulta->Restore(*grdFamiliaGrupo);
        LayoutDetalhe->Restore(*grdPedidos);
        // The edit's error takes precedence: if both failed, the job's error is dropped.
        if (!erro && erroJob) erro = erroJob;
    }
    if (erro) std::rethrow_exception(erro);
}
