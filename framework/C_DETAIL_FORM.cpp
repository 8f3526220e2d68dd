#include "framework/C_DETAIL_FORM.h"

TDetail_Form::TDetail_Form(QWidget* parent, const char* name) : ui::TForm(parent, name) {
    fw::BarraJanela b = fw::MontaBarra(this);
    Panel_ToolBar = b.Panel_ToolBar;
    ToolBar1 = b.ToolBar1;
    ClientArea = b.ClientArea;
    ClientLayout = b.ClientLayout;
    B_OK = fw::BotaoBarra(ToolBar1, "B_OK", QStringLiteral("&OK"), QStringLiteral("Grava e insere um novo registro"));
    B_Sair = fw::BotaoBarra(ToolBar1, "B_Sair", QStringLiteral("&Cancela"), QStringLiteral("Fechar a tela"));
    B_Sair->OnClick = [this] { B_SairClick(); };
}

void TDetail_Form::B_SairClick() { Close(); }
