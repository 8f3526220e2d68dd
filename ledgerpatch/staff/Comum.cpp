// What the staff and livestock kind windows share.
#include "ledgerpatch/staff/Comum.h"

#include <QAction>
#include <QToolBar>

#include "framework/C_DetailGrid2.h"
#include "framework/U_MERIX.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

void staff::GravaRelacaoTipo(const db::Value& entidade, double tipo) {
    db::Query r("Data_Base");
    r.SQL.Add("SELECT 1 FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :ID AND ID_TIPO_ENTIDADE = :T");
    r.ParamByName("ID").AsVariant(entidade);
    r.ParamByName("T").AsFloat(tipo);
    r.Open();
    if (!r.Eof()) return;
    db::Query ins("Data_Base");
    ins.SQL.Add("INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
                "VALUES (:R, :ID, :T)");
    ins.ParamByName("R").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE"));
    ins.ParamByName("ID").AsVariant(entidade);
    ins.ParamByName("T").AsFloat(tipo);
    ins.ExecSQL();
}

void staff::PerguntaAoFechar(bool& podeFechar, fw::TDetalheBase& janela, const std::function<void()>& grava) {
    switch (ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
        case ui::IDYES:
            podeFechar = ui::dispatch(grava, &janela);
            break;
        case ui::IDNO:
            podeFechar = true;
            break;
        default:
            podeFechar = false;
    }
}

void staff::EscondeNovo(fw::TDetalheBase& janela) {
    for (QAction* a : janela.ToolBar1->actions())
        if (janela.ToolBar1->widgetForAction(a) == janela.B_Novo) a->setVisible(false);
    janela.B_Novo->setFixedWidth(0);
    janela.Novo1->setVisible(false);
}
