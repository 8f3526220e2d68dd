// The client window's agents: the links without an exclusion, their dataset and the revival of a
// removed link.
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"

void TF_Entidade2_Cliente::montaAgentes() {
    db::Query& q = Q_ClienteRepresentante;
    q.Name = "Q_ClienteRepresentante";
    q.SQL.setText(
        "SELECT /*PRG#4358*/ CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE,"
        " R.NOME_FANTASIA FANTASIA, CR.PERIODICIDADE_VISITA,"
        " DECODE(CR.PERIODICIDADE_VISITA, 'S', 'Semanal', 'B', 'Bi-Semanal', 'Q', 'Quinzenal', 'M', 'Mensal',"
        " 'D', 'Diário') DESCRICAO_PERIODICIDADE,"
        " CR.DIA_VISITA, CR.DIA_VISITA2, CR.DIA_MES_VISITA,"
        " DECODE(CR.DIA_VISITA, 1, 'Domingo', 2, 'Segunda', 3, 'Terça', 4, 'Quarta', 5, 'Quinta', 6, 'Sexta',"
        " 7, 'Sábado') DESC_DIA_VISITA,"
        " DECODE(CR.DIA_VISITA2, 1, 'Domingo', 2, 'Segunda', 3, 'Terça', 4, 'Quarta', 5, 'Quinta', 6, 'Sexta',"
        " 7, 'Sábado') DESC_DIA_VISITA2,"
        " CR.ROTA_VISITA, CR.SEQUENCIA_VISITA, CR.MEDIA_COMPRA, CR.LIMITE_PEDIDO, CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO"
        " FROM MERIX_FIN.CLIENTE_REPRESENTANTE CR LEFT JOIN MERIX_FIN.REPRESENTANTE R"
        " ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE"
        " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CR.DATA_EXCLUSAO IS NULL ORDER BY CR.ID_CLIENTE_REPRESENTANTE");
    q.CachedUpdates = true;
    q.RequestLive = true;
    q.UpdateObject = &Upd_ClienteRepresentante;
    Upd_ClienteRepresentante.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
        " PERIODICIDADE_VISITA, DIA_VISITA, DIA_VISITA2, DIA_MES_VISITA, ROTA_VISITA, SEQUENCIA_VISITA, MEDIA_COMPRA,"
        " LIMITE_PEDIDO, ATUALIZADO) VALUES (:ID_CLIENTE_REPRESENTANTE, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE,"
        " :PERIODICIDADE_VISITA, :DIA_VISITA, :DIA_VISITA2, :DIA_MES_VISITA, :ROTA_VISITA, :SEQUENCIA_VISITA,"
        " :MEDIA_COMPRA, :LIMITE_PEDIDO, '1')");
    Upd_ClienteRepresentante.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_REPRESENTANTE SET PERIODICIDADE_VISITA = :PERIODICIDADE_VISITA,"
        " DIA_VISITA = :DIA_VISITA, DIA_VISITA2 = :DIA_VISITA2, DIA_MES_VISITA = :DIA_MES_VISITA,"
        " ROTA_VISITA = :ROTA_VISITA, SEQUENCIA_VISITA = :SEQUENCIA_VISITA, MEDIA_COMPRA = :MEDIA_COMPRA,"
        " LIMITE_PEDIDO = :LIMITE_PEDIDO, ATUALIZADO = '1'"
        " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE");
    Upd_ClienteRepresentante.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE");
    DS_ClienteRepresentante = new ui::TDataSource("DS_ClienteRepresentante", this);
    DS_ClienteRepresentante->setDataSet(&q);
    q.OnNewRecord = [this](db::Dataset&) {
        db::Query& n = Q_ClienteRepresentante;
        n.FieldByName("ID_CLIENTE_REPRESENTANTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CLIENTE_REPRESENTANTE"));
        n.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        n.FieldByName("PERIODICIDADE_VISITA").AsString("S");
        n.FieldByName("DESCRICAO_PERIODICIDADE").AsString("Semanal");
        n.FieldByName("MEDIA_COMPRA").AsFloat(0);
        n.FieldByName("LIMITE_PEDIDO").AsFloat(0);
    };
    // The day names the window offers become the stored day numbers (Sunday is 1).
    q.BeforePost = [this](db::Dataset&) {
        static const char* const nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
        for (auto [nome, numero] : {std::pair{"DESC_DIA_VISITA", "DIA_VISITA"}, {"DESC_DIA_VISITA2", "DIA_VISITA2"}}) {
            db::Query& n = Q_ClienteRepresentante;
            const std::string dia = n.FieldByName(nome).AsString();
            n.FieldByName(numero).Clear();
            for (int i = 0; i < 7; ++i)
                if (dia == nomes[i]) n.FieldByName(numero).AsInteger(i + 1);
        }
    };
}

bool TF_Entidade2_Cliente::AtualizaDataExclusaoAgente(double p_codigo_cliente, double p_codigo_representante) {
    if (Q_ClienteRepresentante.State() != db::dsInsert) return false;
    db::Query busca;
    busca.SQL.setText(
        "SELECT /*PRG#4358*/ ID_CLIENTE_REPRESENTANTE FROM MERIX_FIN.CLIENTE_REPRESENTANTE"
        " WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :AGENTE AND DATA_EXCLUSAO IS NOT NULL"
        " ORDER BY ID_CLIENTE_REPRESENTANTE DESC");
    busca.ParamByName("CLIENTE").AsFloat(p_codigo_cliente);
    busca.ParamByName("AGENTE").AsFloat(p_codigo_representante);
    busca.Open();
    if (busca.Eof()) return false;
    const db::Value id = busca.Fields(0).AsVariant();
    busca.Close();
    Q_ClienteRepresentante.Cancel();
    fw::EmTransacao([&] {
        db::Query u;
        u.SQL.setText(
            "UPDATE /*PRG#4358*/ MERIX_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL, USUARIO_EXCLUSAO = NULL"
            " WHERE ID_CLIENTE_REPRESENTANTE = :ID");
        u.ParamByName("ID").AsVariant(id);
        u.ExecSQL();
    });
    ReabreLista(Q_ClienteRepresentante);
    return true;
}
