/*
 * Ties re-invoiced orders to an occurrence report (boletim) and to a shipping manifest (romaneio),
 * and undoes that tie. The link table boletim_pedido_refaturado is the shared state: Vincula
 * writes it, RetornaRomaneioBoletim reads it to find a manifest that can be reused, and the undo
 * deletes from it. The writing entry points run their statements inside fw::EmTransacao, while the
 * lookup and the refresh of the on-screen report only read the database. Database failures on the
 * linking and generating paths are rethrown with a message naming the step that failed.
 */
#include "orderpatch/orders/detail/U_BoletimOcorrencia.h"

#include <stdexcept>

#include "framework/U_MERIX.h"
#include "framework/Transacao.h"
#include "orderpatch/orders/Pedido.h"

namespace boletim {

// Only a plate of exactly 7 characters after trimming blanks is changed: " ABC1234 " becomes "ABC
// 1234". Other lengths come back as they arrived, outer blanks included, so an already formatted
// "ABC 1234" (8 characters) is not split twice.
std::string FormataPlaca(const std::string& placa) {
    const size_t a = placa.find_first_not_of(' ');
    if (a == std::string::npos) return placa;
    const std::string t = placa.substr(a, placa.find_last_not_of(' ') - a + 1);
    if (t.size() != 7) return placa;
    return t.substr(0, 3) + " " + t.substr(3);
}

}  // namespace boletim

namespace {

// The rethrow matters inside a transaction lambda: swallowing the error would let the lambda
// finish normally and the later steps run. The original exception type is lost; its text follows
// the carriage return.
[[noreturn]] void Relanca(const char* texto, const std::exception& e) {
    throw std::runtime_error(std::string(texto) + "\r" + e.what());
}

// Yields a null value when the manifest dataset is absent, closed or empty, or the field is null,
// so the insert stores NULL for that plate.
db::Value Placa(db::Dataset* romaneio, const char* campo) {
    if (!romaneio || !romaneio->Active() || romaneio->IsEmpty()) return {};
    const db::Field& f = romaneio->FieldByName(campo);
    if (f.IsNull()) return {};
    return db::Value(boletim::FormataPlaca(f.AsString()));
}

// Same null result as Placa for an absent, closed or empty dataset, but the field's value passes
// through unformatted.
db::Value Campo(db::Dataset* d, const char* campo) {
    if (!d || !d->Active() || d->IsEmpty()) return {};
    return d->FieldByName(campo).AsVariant();
}

// Opens no transaction of its own; both callers wrap it in one. The NOT EXISTS makes a repeated
// call with the same three keys insert nothing instead of a duplicate link. All three parameters
// are doubles, so swapped arguments would still compile.
void Vincula(double romaneio, double pedido, double idBoletim) {
    db::Query q("Data_Base");
    q.SQL.setText(
        "INSERT INTO merix_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, id_boletim_ocorrencia_dev,"
        " sequencial_romaneio, sequencial_pedido)"
        " SELECT merix_ven.sq_boletim_pedido_refaturado.NEXTVAL, :boletim, :romaneio, :pedido FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM merix_ven.boletim_pedido_refaturado b"
        " WHERE b.id_boletim_ocorrencia_dev = :boletim AND b.sequencial_romaneio = :romaneio"
        " AND b.sequencial_pedido = :pedido)");
    q.ParamByName("boletim").AsFloat(idBoletim);
    q.ParamByName("romaneio").AsFloat(romaneio);
    q.ParamByName("pedido").AsFloat(pedido);
    q.ExecSQL();
}

}  // namespace

// Returns the manifest of the oldest link (lowest link id) whose order is not in situation 'F' and
// has no outgoing invoice in situation 'C'. An order with a null situation is also left out, since
// NULL <> 'F' is not true in SQL. Returns 0 when no link qualifies, which
// GeraRomaneioRefaturamento takes as the signal to create a manifest.
double RetornaRomaneioBoletim(QObject*, double idBoletim) {
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT b.sequencial_romaneio FROM merix_ven.boletim_pedido_refaturado b, merix_ven.pedido p"
        " WHERE b.id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev"
        " AND p.sequencial_pedido = b.sequencial_pedido AND p.situacao <> 'F'"
        " AND NOT EXISTS (SELECT 1 FROM MERIX_MAT.NOTA_SAIDA ns WHERE ns.sequencial_pedido = p.sequencial_pedido"
        " AND ns.situacao = 'C')"
        " ORDER BY b.id_boletim_pedido_refaturado");
    q.ParamByName("id_boletim_ocorrencia_dev").AsFloat(idBoletim);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

void RelacionaPedidoBoletim(QObject*, double sequencialRomaneio, double sequencialPedido, double idBoletim) {
    // The try encloses EmTransacao itself, so an error raised by the transaction handling gets the
    // same message as one raised by the insert.
    try {
        fw::EmTransacao([&] { Vincula(sequencialRomaneio, sequencialPedido, idBoletim); });
    } catch (const std::exception& e) {
        Relanca("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ", e);
    }
}

// Reuses the report's manifest or creates one, then links the order and stamps the manifest on it,
// all in one transaction. If report 10 already has order 7 on manifest 50 and that link still
// qualifies, generating for order 8 creates nothing new and puts it on 50 too.
void GeraRomaneioRefaturamento(const TDetalheBoletim& detalhe, double sequencialPedido, double idBoletim) {
    fw::EmTransacao([&] {
        double romaneio = RetornaRomaneioBoletim(nullptr, idBoletim);
        if (romaneio == 0) {
            try {
                // The number is drawn before the insert because the link and the order update
                // below need it as well.
                romaneio = U_MERIX::ProximoSequencial("Merix_Ven.SQ_Romaneio");
                db::Query q("Data_Base");
                q.SQL.setText(
                    "Insert Into /*PRG# 8339*/ Merix_Ven.Romaneio (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida,"
                    " Sequencial_Regiao_Venda, Usuario_visto, placa_veiculo, numero_lacre, sequencial_transportadora,"
                    " liberado, uf_placa, placa_carreta, placa_carreta2, codigo_veiculo, expedido)"
                    " Values (:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda,"
                    " USER, :placa_veiculo, :numero_lacre, :sequencial_transportadora, 1, :uf_placa, :placa_carreta,"
                    " :placa_carreta2, :codigo_veiculo, 1)");
                q.ParamByName("Sequencial_Romaneio").AsFloat(romaneio);
                // Company, date and region come from the order; vehicle, seal and carrier data are
                // copied from the previous manifest dataset.
                q.ParamByName("Codigo_Empresa").AsVariant(Campo(detalhe.Pedido, "Codigo_Empresa"));
                // Campo may return a null that carries no type, so the parameter is declared as a
                // date and time first.
                q.ParamByName("Data_Saida").setDataType(db::FieldType::DateTime);
                q.ParamByName("Data_Saida").AsVariant(Campo(detalhe.Pedido, "Data_Emissao"));
                q.ParamByName("Sequencial_Regiao_Venda").AsVariant(Campo(detalhe.Pedido, "Sequencial_regiao_venda"));
                q.ParamByName("placa_veiculo").AsVariant(Placa(detalhe.Romaneio, "placa_veiculo"));
                q.ParamByName("placa_carreta").AsVariant(Placa(detalhe.Romaneio, "placa_carreta"));
                q.ParamByName("placa_carreta2").AsVariant(Placa(detalhe.Romaneio, "placa_carreta2"));
                q.ParamByName("numero_lacre").AsVariant(Campo(detalhe.Romaneio, "numero_lacre"));
                q.ParamByName("sequencial_transportadora").AsVariant(Campo(detalhe.Romaneio, "sequencial_transportadora"));
                q.ParamByName("uf_placa").AsVariant(Campo(detalhe.Romaneio, "uf_placa"));
                q.ParamByName("codigo_veiculo").AsVariant(Campo(detalhe.Romaneio, "codigo_veiculo"));
                q.ExecSQL();
            } catch (const std::exception& e) {
                Relanca("Problemas ao Gerar o Romaneio! ", e);
            }
        }
        if (romaneio <= 0) return;
        try {
            Vincula(romaneio, sequencialPedido, idBoletim);
        } catch (const std::exception& e) {
            Relanca("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ", e);
        }
        try {
            db::Query q("Data_Base");
            // One block, one ExecSQL: the order is closed first, then receives its manifest with
            // loading order 0.
            q.SQL.setText(
                "BEGIN /*PRG# 8339*/\n"
                "  UPDATE merix_ven.pedido SET fechado = 1 WHERE sequencial_pedido = :sequencial_pedido;\n"
                "  UPDATE merix_ven.pedido SET ordem_carregamento = 0, sequencial_romaneio = :sequencial_romaneio\n"
                "   WHERE sequencial_pedido = :sequencial_pedido;\n"
                "END;");
            q.ParamByName("sequencial_pedido").AsFloat(sequencialPedido);
            q.ParamByName("sequencial_romaneio").AsFloat(romaneio);
            q.ExecSQL();
        } catch (const std::exception& e) {
            Relanca("Problemas ao Relacionar o Pedido com o Romaneio! ", e);
        }
    });
}

// Deletes the order with its items and links, and also its manifest once nothing else uses it.
// With orders 7 and 8 on manifest 50, undoing 7 keeps 50; undoing 8 afterwards removes it.
void DesfazPedidoRefaturamento(const TDetalheBoletim& detalhe, double sequencialPedido) {
    fw::EmTransacao([&] {
        db::Query romaneio("Data_Base");
        // The manifest number must be read before the block runs, since the order row holding it
        // is deleted there. It stays null if the order is not found or has no manifest, and the
        // manifest delete is then skipped.
        romaneio.SQL.setText("SELECT sequencial_romaneio FROM merix_ven.pedido WHERE sequencial_pedido = :pedido");
        romaneio.ParamByName("pedido").AsFloat(sequencialPedido);
        romaneio.Open();
        const db::Value lista = romaneio.Eof() ? db::Value() : romaneio.Fields(0).AsVariant();
        db::Query q("Data_Base");
        // Order matters: items go before their order, and the links and the order go before the
        // manifest, whose NOT EXISTS tests would otherwise still find them and keep it.
        q.SQL.setText(
            "BEGIN\n"
            "  IF :limpa_pendente = 1 THEN\n"
            "    UPDATE merix_ven.boletim_ocorrencia_dev SET pendente_refaturamento = 0\n"
            "     WHERE id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev;\n"
            "  END IF;\n"
            "  DELETE /*PRG# 8321*/ FROM merix_ven.boletim_pedido_refaturado WHERE sequencial_pedido = :sequencial_pedido;\n"
            "  UPDATE merix_ven.item_pedido SET expedido = 0, quantidade_expedido = 0, quantidade_peso = 0\n"
            "   WHERE sequencial_pedido = :sequencial_pedido;\n"
            "  DELETE FROM merix_ven.item_pedido WHERE sequencial_pedido = :sequencial_pedido;\n"
            "  DELETE FROM merix_ven.pedido WHERE sequencial_pedido = :sequencial_pedido;\n"
            "  IF :sequencial_romaneio IS NOT NULL THEN\n"
            "    DELETE FROM merix_ven.romaneio r WHERE r.sequencial_romaneio = :sequencial_romaneio\n"
            "       AND NOT EXISTS (SELECT 1 FROM merix_ven.pedido p WHERE p.sequencial_romaneio = r.sequencial_romaneio)\n"
            "       AND NOT EXISTS (SELECT 1 FROM merix_ven.boletim_pedido_refaturado b\n"
            "                        WHERE b.sequencial_romaneio = r.sequencial_romaneio);\n"
            "  END IF;\n"
            "END;");
        // The report's pending flag is cleared only when ControleVisivel is false.
        q.ParamByName("limpa_pendente").AsInteger(detalhe.ControleVisivel ? 0 : 1);
        q.ParamByName("id_boletim_ocorrencia_dev").AsVariant(Campo(detalhe.Boletim, "id_boletim_ocorrencia_dev"));
        q.ParamByName("sequencial_pedido").AsFloat(sequencialPedido);
        q.ParamByName("sequencial_romaneio").AsVariant(lista);
        q.ExecSQL();
    });
    // Runs after the transaction call has returned, so the refresh rereads the flag the block may
    // have changed.
    RetornaSituacaoRefaturamento(detalhe);
}

// Copies the pending flag and its description from the database into the report dataset, without
// posting it. The description is SIM only for refaturamento 1 with pending 0; refaturamento 1
// still pending, or 0, gives NÃO, and other values give null.
void RetornaSituacaoRefaturamento(const TDetalheBoletim& detalhe) {
    db::Dataset* b = detalhe.Boletim;
    if (!b || !b->Active() || b->IsEmpty()) return;
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT pendente_refaturamento,"
        " CASE WHEN refaturamento = 1 AND pendente_refaturamento = 0 THEN 'SIM'"
        " WHEN refaturamento = 1 OR refaturamento = 0 THEN 'NÃO' END desc_rafaturamento"
        " FROM merix_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = :id");
    q.ParamByName("id").AsVariant(b->FieldByName("id_boletim_ocorrencia_dev").AsVariant());
    q.Open();
    if (q.Eof()) return;
    // Fields are assigned only while the dataset is being edited or inserted; in other states it
    // is left as it is.
    if (b->State() == db::DataSetState::dsEdit || b->State() == db::DataSetState::dsInsert) {
        b->FieldByName("PENDENTE_REFATURAMENTO").AsVariant(q.Fields(0).AsVariant());
        b->FieldByName("DESC_RAFATURAMENTO").AsVariant(q.Fields(1).AsVariant());
    }
}
