#include "framework/C_Print_Form5.h"

#include <filesystem>

#include "framework/U_MERIX_Exportacao.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Print_Form5* F_Print_Form5 = nullptr;

TF_Print_Form5::TF_Print_Form5(QWidget* parent, const char* name) : ui::TForm(parent, name) {
    setCaption(QStringLiteral("Relatorio"));
    KeyPreview = true;
    fw::BarraJanela b = fw::MontaBarra(this);
    Panel_ToolBar = b.Panel_ToolBar;
    ToolBar1 = b.ToolBar1;
    ClientArea = b.ClientArea;
    ClientLayout = b.ClientLayout;
    B_Visualiza = fw::BotaoBarra(ToolBar1, "B_Visualiza", QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = fw::BotaoBarra(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = fw::BotaoBarra(ToolBar1, "B_Exportar", QStringLiteral("E&xportar"), {});
    B_Envia = fw::BotaoBarra(ToolBar1, "B_Envia", QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Sair = fw::BotaoBarra(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    mostraBotao(B_Exportar, false);
    mostraBotao(B_Envia, false);
    B_Sair->OnClick = [this] { B_SairClick(); };

    ui::Application::instance().ProcessMessages();
    // The descendant's handlers run behind the guards.
    EventoVisualizaFilho = [this] { B_VisualizaClick(); };
    EventoImprimeFilho = [this] { B_ImprimeClick(); };
    B_Visualiza->OnClick = [this] { VisualizaProtegido(); };
    B_Imprime->OnClick = [this] { ImprimeProtegido(); };
    BotaoClicado = false;
    OnShow = [this] { FormShow(); };
}

void TF_Print_Form5::mostraBotao(QWidget* botao, bool visivel) {
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == botao) a->setVisible(visivel);
}

void TF_Print_Form5::B_SairClick() { Close(); }

void TF_Print_Form5::protegido(const std::function<void()>& evento) {
    setActiveControl(nullptr);
    if (BotaoClicado) ui::Abort();
    BotaoClicado = true;
    try {
        if (evento) evento();
    } catch (...) {
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

void TF_Print_Form5::VisualizaProtegido() { protegido(EventoVisualizaFilho); }
void TF_Print_Form5::ImprimeProtegido() { protegido(EventoImprimeFilho); }

void TF_Print_Form5::Preview(QObject*, report::TReport* Report) {
    fw::JanelaTemporaria<TF_Preview, fw::Liberacao::Free> janela(F_Preview, new TF_Preview());
    F_Preview->Execute(Report);
}

bool TF_Print_Form5::podeGravar(const std::string& arquivo) {
    std::error_code ec;
    if (!std::filesystem::exists(arquivo, ec)) return true;
    return ui::Messages::MessageDlg("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
                                    ui::MsgDlgType::mtWarning, ui::mbYesNo) == ui::mrYes;
}

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const std::string& arquivo, int NumeroTotalColunas) {
    if (!podeGravar(arquivo)) return;
    fw::Planilha p;
    p.nomeAba = "Plan1";
    const int colunas = NumeroTotalColunas == 0 ? Q_Registro.FieldCount() : std::min(NumeroTotalColunas, Q_Registro.FieldCount());
    p.larguras.assign(size_t(std::max(0, colunas)), 8.43);
    {
        ui::HourGlass cursor;
        std::vector<fw::Celula> cabecalho;
        for (int c = 0; c < colunas; ++c) {
            const std::string nome = Q_Registro.Fields(c).displayLabel();
            p.larguras[size_t(c)] = std::max(p.larguras[size_t(c)], double(nome.size() + 3));
            cabecalho.push_back({fw::Celula::Tipo::Texto, 0, nome});
        }
        p.linhas.push_back(cabecalho);
        Q_Registro.First();
        while (!Q_Registro.Eof()) {
            std::vector<fw::Celula> linha;
            for (int c = 0; c < colunas; ++c) {
                db::Field& f = Q_Registro.Fields(c);
                const std::string texto = f.IsNull() ? std::string() : f.Text();
                if (!f.IsNull()) p.larguras[size_t(c)] = std::max(p.larguras[size_t(c)], double(texto.size() + 5));
                linha.push_back(fw::CelulaDoTexto(texto));
            }
            p.linhas.push_back(std::move(linha));
            Q_Registro.Next();
        }
    }
    fw::EscrevePlanilha(arquivo, p);
    ui::Messages::MessageDlg("Relatório exportado com sucesso", ui::MsgDlgType::mtInformation, ui::mbOK);
}

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const std::string& arquivo) {
    try {
        fw::Planilha p;
        p.nomeAba = "Relatório";
        std::vector<fw::Celula> cabecalho;
        for (int c = 0; c < Q_Registro.FieldCount(); ++c)
            cabecalho.push_back({fw::Celula::Tipo::Texto, 0, Q_Registro.Fields(c).displayLabel()});
        p.linhas.push_back(cabecalho);
        Q_Registro.First();
        while (!Q_Registro.Eof()) {
            std::vector<fw::Celula> linha;
            for (int c = 0; c < Q_Registro.FieldCount(); ++c) {
                db::Field& f = Q_Registro.Fields(c);
                linha.push_back(fw::CelulaDoCampo(f.AsVariant(), f.DisplayText()));
            }
            p.linhas.push_back(std::move(linha));
            Q_Registro.Next();
        }
        fw::EscrevePlanilha(arquivo, p);
    } catch (const std::exception&) {
        ui::Messages::MessageBox(
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
            ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    if (ui::Messages::MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        AbrePlanilha(arquivo);
}

void TF_Print_Form5::AbrePlanilha(const std::string& arquivo) {
    if (fw::AbreArquivo(arquivo)) return;
    ui::Messages::MessageBox(
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão instalado!",
        ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
}

void TF_Print_Form5::exportar_pdf(report::TReport& relatorio, const std::string& arquivo) {
    if (!podeGravar(arquivo)) return;
    relatorio.DeviceType = report::Device::PDF;
    relatorio.TextFileName = QString::fromStdString(arquivo);
    relatorio.ShowPrintDialog = false;
    relatorio.Print();
    ui::Messages::MessageDlg("Relatório exportado com sucesso", ui::MsgDlgType::mtInformation, ui::mbOK);
}

void TF_Print_Form5::exportar_relatorio(db::Query& Q_Registro, report::TReport* relatorio, int NumeroTotalColunas) {
    fw::JanelaTemporaria<TF_RelatorioExportar, fw::Liberacao::Free> janela(F_RelatorioExportar, new TF_RelatorioExportar());
    F_RelatorioExportar->Q_Registro = &Q_Registro;
    F_RelatorioExportar->ppRelatorio = relatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}
