// Spreadsheet and PDF exports: the files are read back (unzip and the sheet's XML, pdftotext).
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <fstream>

#include "framework/C_Print_Form5.h"
#include "framework/U_Listagem5.h"
#include "framework/U_MERIX_Exportacao.h"
#include "framework/U_RelatorioExportar.h"
#include "framework/tests/BasesFixture.h"

namespace {

// Runs the external unzip program with -p, which sends one member's bytes to standard output, so
// nothing is unpacked to disk. Only standard output is returned: a missing archive or member, or a
// file that is no zip, gives an empty string rather than a failure.
// GridExportChecksTheFileNameFirst relies on that to tell a real workbook from its "old"
// placeholder.
std::string membro(const std::string& xlsx, const std::string& nome) {
    QProcess p;
    p.start("unzip", {"-p", QString::fromStdString(xlsx), QString::fromStdString(nome)});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

// Gives each test an open query, a grid over it and a recorder in place of the desktop's file
// opener. Members are destroyed in reverse order of declaration, so the grid goes before the data
// source and the query it reads from. grid_ is only a borrowed pointer to what gridp owns.
class ExportacaoTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        dir = std::filesystem::path(path()).parent_path();
        // One column for each kind of cell an export must tell apart: a number, a text, a date, a
        // computed fraction and a text that will be hidden.
        q.SQL.Add(
            "SELECT CODIGO, DESCRICAO, TO_DATE('25/12/2024', 'DD/MM/YYYY') DATA, CODIGO * 1.5 FATOR, 'x' OCULTA "
            "FROM MERIX_VEN.TESTE_UNIDADE ORDER BY CODIGO");
        q.Open();
        ds.setDataSet(&q);
        gridp = std::make_unique<ui::DBGrid>();
        grid_ = gridp.get();
        grid_->setDataSource(&ds);
        grid_->addColumn("CODIGO", QStringLiteral("Código"));
        grid_->addColumn("DESCRICAO", QStringLiteral("Descrição"));
        grid_->addColumn("DATA");
        grid_->addColumn("FATOR");
        // The hidden column comes last on purpose: if it leaked into the sheet it would be column
        // E, which no visible column uses.
        grid_->addColumn("OCULTA", QStringLiteral("Coluna Oculta")).Visible = false;
        grid_->columnsChanged();
        // The replacement opener captures the fixture. It records the path first and then answers
        // with abreComSucesso, so a failed opening is counted in abertos too.
        fw::setAbridorArquivos([this](const std::string& f) {
            abertos.push_back(f);
            return abreComSucesso;
        });
    }
    void TearDown() override {
        // The installed opener holds a pointer to this fixture, so it has to be removed before the
        // fixture dies; otherwise a later export would call into a destroyed object.
        fw::setAbridorArquivos({});
        BasesTest::TearDown();
    }
    std::string arquivo(const char* nome) const { return (dir / nome).string(); }

    std::filesystem::path dir;
    db::Query q{"Data_Base"};
    db::DataSource ds;
    std::unique_ptr<ui::DBGrid> gridp;
    ui::DBGrid* grid_ = nullptr;
    std::vector<std::string> abertos;
    bool abreComSucesso = true;
};

TEST_F(ExportacaoTest, GridExportWritesTitlesAndTypedCellsOfTheVisibleColumns) {
    const std::string f = arquivo("grid.xlsx");
    // The answer to the file dialog is queued before the export starts, because the export asks
    // for the name in the middle of its own call.
    ui::Messages::file(f);
    U_MERIX::ExportaGridExcel(*grid_);
    ASSERT_TRUE(std::filesystem::exists(f));
    const std::string textos = membro(f, "xl/sharedStrings.xml");
    const std::string folha = membro(f, "xl/worksheets/sheet1.xml");
    for (const char* t : {"Código", "Descrição", "DATA", "QUILO", "AVILA"}) EXPECT_NE(textos.find(t), std::string::npos) << t;
    EXPECT_EQ(textos.find("Coluna Oculta"), std::string::npos);
    EXPECT_EQ(folha.find("<c r=\"E"), std::string::npos) << "no fifth column";
    // Row 1 holds the titles, so the third record lies in row 4. A cell without a type attribute
    // is a number; a text would show t="s" and an index into the shared strings instead of its
    // value.
    EXPECT_NE(folha.find("<c r=\"A4\"><v>3</v></c>"), std::string::npos) << folha;
    EXPECT_NE(folha.find("<c r=\"D3\"><v>3</v></c>"), std::string::npos) << "2 * 1.5 as a number";
    // 25/12/2024 is day 45651; a date cell carries a number format.
    EXPECT_NE(folha.find("<v>45651</v>"), std::string::npos) << folha;
    // The s attribute is the cell's style index. Without it the reader of the sheet would see the
    // bare serial number instead of a date.
    EXPECT_NE(folha.find("<c r=\"C2\" s="), std::string::npos) << folha;
    EXPECT_EQ(ui::Messages::log().back().text, "Exportação do grid concluída.");
}

TEST_F(ExportacaoTest, GridExportChecksTheFileNameFirst) {
    struct Caso {
        const char* nome;
        // An empty optional stands for a file dialog that was cancelled.
        std::optional<std::string> escolhido;
        bool existe;
        // Read only when existe is true; the zeros in the other rows are never queued.
        int resposta;        // to the overwrite question
        bool escrito;
        const char* erro;    // raised, or nullptr
    };
    const Caso casos[] = {
        {"xlsx", arquivo("a.xlsx"), false, 0, true, nullptr},
        {"xls_upper", arquivo("b.XLS"), false, 0, true, nullptr},
        {"cancelled", std::nullopt, false, 0, false, nullptr},
        {"other_extension", arquivo("c.txt"), false, 0, false, "Extensão de arquivo não suportada!"},
        {"no_extension", arquivo("d"), false, 0, false, "Extensão de arquivo não suportada!"},
        {"existing_refused", arquivo("e.xlsx"), true, ui::mrNo, false, nullptr},
        {"existing_replaced", arquivo("f.xlsx"), true, ui::mrYes, true, nullptr},
    };
    for (const Caso& c : casos) {
        // The index into log() further down counts from the start of the current case, so the
        // script and the log have to begin afresh here.
        ui::Messages::script();
        // The stream is a temporary that is destroyed at the end of the statement, so "old" is
        // flushed and the file closed before the export looks at it.
        if (c.existe) std::ofstream(*c.escolhido) << "old";
        ui::Messages::file(c.escolhido);
        if (c.existe) ui::Messages::answer(c.resposta);
        std::string erro;
        try {
            U_MERIX::ExportaGridExcel(*grid_);
        } catch (const std::exception& e) {
            // The text is kept and compared even when no error is expected, so an unexpected
            // exception fails that row by name and the remaining rows still run.
            erro = e.what();
        }
        EXPECT_EQ(erro, c.erro ? c.erro : "") << c.nome;
        // Existence alone proves nothing for e.xlsx, which is there beforehand. Only a readable
        // xl/workbook.xml shows that the export wrote the file: the placeholder "old" is no zip
        // and gives an empty member.
        const bool escrito = c.escolhido && std::filesystem::exists(*c.escolhido) &&
                             !membro(*c.escolhido, "xl/workbook.xml").empty();
        EXPECT_EQ(escrito, c.escrito) << c.nome;
        if (c.existe) {
            // The size is asserted first because the next line reads the second entry.
            ASSERT_GE(ui::Messages::log().size(), 2u) << c.nome;
            EXPECT_EQ(ui::Messages::log()[1].text, "Arquivo já existe. Deseja substituí-lo?") << c.nome;
        }
    }
}

// Every column of the query is a text literal, so the cell types can come only from how the texts
// read. '1,5' has a decimal comma and must arrive in the XML as 1.5.
TEST_F(ExportacaoTest, ExcelExportOfTextsWritesNumbersAndDatesWhereTheTextsReadAsThem) {
    db::Query t("Data_Base");
    t.SQL.Add("SELECT '123' A, '25/12/2024' B, 'abc' C, '1,5' D FROM DUAL");
    t.Open();
    TF_Print_Form5 p;
    const std::string f = arquivo("textos.xlsx");
    p.exportar_excel(t, f, 0);
    const std::string folha = membro(f, "xl/worksheets/sheet1.xml");
    EXPECT_NE(folha.find("<c r=\"A2\"><v>123</v></c>"), std::string::npos) << folha;
    EXPECT_NE(folha.find("<c r=\"B2\" s="), std::string::npos) << folha;
    EXPECT_NE(folha.find("<v>45651</v>"), std::string::npos) << folha;
    // The type "s" marks an index into the shared strings: 'abc' reads as neither a number nor a
    // date and stays a text.
    EXPECT_NE(folha.find("<c r=\"C2\" t=\"s\">"), std::string::npos) << folha;
    EXPECT_NE(folha.find("<c r=\"D2\"><v>1.5</v></c>"), std::string::npos) << folha;
    EXPECT_EQ(ui::Messages::log().back().text, "Relatório exportado com sucesso");
}

TEST_F(ExportacaoTest, SecondExcelExportOfAnEmptyQueryWritesTheHeaderAndOffersToOpenIt) {
    struct Caso {
        int resposta;
        bool abre;          // the desktop could open it
        // Counts attempts, not successes: in the third case the opener returns false and the count
        // is still 1.
        size_t abertos;
        const char* ultima;  // last message
    };
    for (Caso c : {Caso{ui::IDNO, true, 0, "Exportação concluída! \r\nDeseja visualizar a planilha?"},
                   Caso{ui::IDYES, true, 1, "Exportação concluída! \r\nDeseja visualizar a planilha?"},
                   Caso{ui::IDYES, false, 1,
                        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
                        "softwares estão instalado!"}}) {
        ui::Messages::script();
        // The vector belongs to the fixture and would otherwise carry the attempts of the previous
        // case into this one's count.
        abertos.clear();
        abreComSucesso = c.abre;
        db::Query vazia("Data_Base");
        // The condition is never true, so the query has columns but no rows. The sheet then ends
        // at the header cells A1 and B1.
        vazia.SQL.Add("SELECT CODIGO, DESCRICAO FROM MERIX_VEN.TESTE_UNIDADE WHERE 1 = 0");
        vazia.Open();
        TF_Print_Form5 p;
        const std::string f = arquivo("vazia.xlsx");
        ui::Messages::answer(c.resposta);
        p.exportar_excel2(vazia, f);
        const std::string folha = membro(f, "xl/worksheets/sheet1.xml");
        EXPECT_NE(folha.find("<c r=\"B1\" t=\"s\">"), std::string::npos) << folha;
        EXPECT_EQ(folha.find("r=\"A2\""), std::string::npos) << "header only";
        EXPECT_NE(membro(f, "xl/workbook.xml").find("Relatório"), std::string::npos);
        EXPECT_EQ(abertos.size(), c.abertos);
        EXPECT_EQ(ui::Messages::log().back().text, c.ultima);
    }
}

TEST_F(ExportacaoTest, ExportDialogWritesPdfAfterTheChosenPathAndAsksForAMissingOne) {
    TF_Listagem5 rel;
    rel.CriaRelatorio(*grid_);
    rel.setTitulo(QStringLiteral("Relatório de Unidades"));
    TF_Print_Form5 p;
    const std::string escolhido = arquivo("saida");
    // Registered before exportar_relatorio because that call blocks in the dialog's modal loop.
    // The captured locals outlive the dialog, since the call returns before they go out of scope.
    quandoModal([&](QWidget* top) {
        auto* e = dynamic_cast<TF_RelatorioExportar*>(top);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->cxComboFormaExportar->Text(), "Excel");
        e->B_Localiza->Click();  // no path yet
        // The path is chosen while the combo still says Excel, which is what puts .xlsx into the
        // final name.
        ui::Messages::file(escolhido);
        e->b_arquivo->Click();
        e->cxComboFormaExportar->setItemIndex(1);
        e->B_Localiza->Click();
        // Closes the dialog; without it the export call would stay in the modal loop.
        e->B_Sair->Click();
    });
    p.exportar_relatorio(q, &rel.QuickRep1, 0);
    ASSERT_GE(ui::Messages::log().size(), 2u);
    EXPECT_EQ(ui::Messages::log().front().text,
              "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
    // The name grows in two steps: "saida" becomes "saida.xlsx" when chosen under Excel, and the
    // PDF export then appends its own extension, giving "saida.xlsx.pdf".
    const std::string pdf = escolhido + ".xlsx.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    QProcess t;
    // The "-" makes pdftotext write to standard output instead of a text file beside the PDF.
    t.start("pdftotext", {QString::fromStdString(pdf), "-"});
    t.waitForFinished(30000);
    const std::string texto = t.readAllStandardOutput().toStdString();
    EXPECT_NE(texto.find("Relatório de Unidades"), std::string::npos) << texto;
    EXPECT_NE(texto.find("CAIXA"), std::string::npos) << texto;
    EXPECT_EQ(F_RelatorioExportar, nullptr);
}

// Probe for re-entry: its handler clicks its own button again while the first click is still being
// handled. The count rises once per click that gets through, and without the guard in the click
// path the handler would call itself without end.
class ImpressaoGuardada : public TF_Print_Form5 {
public:
    void B_VisualizaClick() override {
        ++relatorios;
        B_Visualiza->Click();  // a second click while the first report is being produced
    }
    int relatorios = 0;
};

TEST_F(ExportacaoTest, SecondPreviewClickWhileTheFirstRunsIsIgnored) {
    ImpressaoGuardada p;
    p.B_Visualiza->Click();
    EXPECT_EQ(p.relatorios, 1);
    // The count goes from 1 to 2, not 3, because the nested click of this second round is ignored
    // as well.
    p.B_Visualiza->Click();  // the guard is released afterwards
    EXPECT_EQ(p.relatorios, 2);
}

}  // namespace
