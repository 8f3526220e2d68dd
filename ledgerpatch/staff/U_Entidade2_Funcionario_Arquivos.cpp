// The employee window's photo (documents page), signature (general page) and digital files
// (payroll sub-page), kept as the outsourced-worker window keeps them (ArquivosFuncionario.h).
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/ArquivosFuncionario.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// A picture in its group, placed right of a page's fields.
ui::TDBImage* Imagem(ui::TTabSheet* pagina, const char* grupo, const char* nome, const QString& titulo, int altura) {
    auto* g = new QGroupBox(titulo, pagina);
    g->setObjectName(QString::fromLatin1(grupo));
    auto* img = ui::component<ui::TDBImage>(g, nome);
    img->setFixedSize(170, altura);
    img->setFrameShape(QFrame::Box);
    img->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(g))->addWidget(img);
    // The group goes in the first free column of a grid page and spans all rows but the last: with
    // 3 columns and 8 rows it takes column 3, rows 0 to 6. On a page whose layout is not a grid,
    // the group is only a child of the page and no layout places it.
    if (auto* grade = qobject_cast<QGridLayout*>(pagina->layout()))
        grade->addWidget(g, 0, grade->columnCount(), grade->rowCount() - 1, 1, Qt::AlignTop);
    return img;
}

// Digital files are kept by entity, not by employment, so the key comes from the entity detail
// window. That window must exist, with its record read, whenever this is called.
db::Value codigoEntidade() { return F_Entidade2_Detalhe->qryEntidade.FieldByName("CODIGO_ENTIDADE").AsVariant(); }

}  // namespace

void TF_Entidade2_Funcionario::CriaArquivos() {
    Foto = Imagem(tsDocumentos, "gbFoto", "Foto", QStringLiteral(" Foto "), 190);
    Foto->setToolTip(QStringLiteral("Duplo click para selecionar a foto"));
    DBImage1 = Imagem(tsGeral, "gbAssinatura", "DBImage1", QStringLiteral("Assinatura"), 80);
    // The signature is a field of the employee record and is edited through the data source. The
    // photo has none, so CarregaFoto has to fill it.
    DBImage1->setDataSource(dsFuncionario);
    DBImage1->setDataField("ASSINATURA");
    staff::AoDuploClique(Foto, [this] { FotoDblClick(); });
    staff::AoDuploClique(DBImage1, [this] { DBImage1DblClick(); });

    Q_Arquivo.Name = "Q_Arquivo";
    // Only prepared here; TabSheetArquivosDigitaisShow opens the list when it is needed.
    staff::PreparaArquivos(Q_Arquivo, Upd_Arquivo, false);
    dsArquivo = new ui::TDataSource("dsArquivo", this, &Q_Arquivo);
    QVBoxLayout* raiz =
        staff::BotoesArquivos(tsArquivosDigitais, B_AdicionaArquivo, "B_AdicionaArquivo", B_ExcluiArquivo, "B_ExcluiArquivo");
    DBGrid2 = ui::component<ui::DBGrid>(tsArquivosDigitais, "DBGrid2");
    DBGrid2->setDataSource(dsArquivo);
    DBGrid2->ReadOnly = true;
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->addColumn("DESCRICAO", QStringLiteral("Descrição"), 420);
    DBGrid2->addColumn("TAMANHO", QStringLiteral("Tamanho"), 110);
    DBGrid2->columnsChanged();
    raiz->addWidget(DBGrid2, 1);
    auto* menu = new ui::TPopupMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuArquivos"));
    menu->add("AdicionaArquivo1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert), [this] { B_AdicionaArquivoClick(); });
    ui::TMenuItem* modifica = menu->add("ModificaArquivo1", QStringLiteral("&Modifica"));
    // Modify has no handler, so its entry is neither shown nor enabled.
    modifica->setVisible(false);
    modifica->setEnabled(false);
    menu->add("ExcluiArquivo1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { B_ExcluiArquivoClick(); });
    ui::setPopupMenu(DBGrid2, menu);
    B_AdicionaArquivo->OnClick = [this] { B_AdicionaArquivoClick(); };
    B_ExcluiArquivo->OnClick = [this] { B_ExcluiArquivoClick(); };
    // A click on a row opens its file (a double click as well).
    QObject::connect(DBGrid2, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
        ui::dispatch([this] { DBGrid2CellClick(); }, this);
    });
    PageControl3->OnChange = [this] { PageControl3Change(); };
}

void TF_Entidade2_Funcionario::CarregaFoto() {
    // A record still being inserted is not in the table yet, so there is no stored photo to look
    // up by its code.
    if (!qryFuncionario.Active() || qryFuncionario.IsEmpty() || qryFuncionario.State() == db::dsInsert) return;
    staff::MostraFoto(Foto, qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
}

void TF_Entidade2_Funcionario::FotoDblClick() {
    // The photo is stored under the employee's code, so pending work is saved first; a refused
    // save ends the click before a file is chosen.
    if (!GravaAntesDaLista()) return;
    if (staff::EscolheFoto(qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsVariant())) CarregaFoto();
}

void TF_Entidade2_Funcionario::DBImage1DblClick() {
    if (!GravaAntesDaLista()) return;
    // The save above can leave the record in browse, where a bound field cannot be written. The
    // callback puts it into edit; a record already in edit or insert is left as it is.
    staff::EscolheAssinatura(DBImage1, qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsVariant(), [this] {
        if (qryFuncionario.State() == db::dsBrowse) qryFuncionario.Edit();
    });
}

void TF_Entidade2_Funcionario::TabSheetArquivosDigitaisShow() { staff::AbreArquivos(Q_Arquivo, codigoEntidade()); }

void TF_Entidade2_Funcionario::B_AdicionaArquivoClick() {
    // The menu and its Insert shortcut come here without passing through the button, so the
    // button's state is tested again.
    if (!B_AdicionaArquivo->isEnabled()) return;
    // With no record there would be no company to check or save, so one is started first.
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) qryFuncionario.Append();
    if (qryFuncionario.FieldByName("CODIGO_EMPRESA").IsNull()) {
        ui::Messages::MessageBox("A Empresa deve ser selecionada", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (!GravaAntesDaLista()) return;
    // The destructor re-reads the list on every way out from here: dialog cancelled, file added,
    // or an exception while adding. The returns above come before it exists and leave the list
    // alone.
    struct Reabre {
        TF_Entidade2_Funcionario* w;
        ~Reabre() { w->TabSheetArquivosDigitaisShow(); }
    } reabre{this};
    const auto arquivo = ui::Messages::OpenFileName("Abrir");
    if (!arquivo || QString::fromStdString(*arquivo).trimmed().isEmpty()) return;
    staff::IncluiArquivo(Q_Arquivo, codigoEntidade(), *arquivo, false);
}

void TF_Entidade2_Funcionario::B_ExcluiArquivoClick() {
    // The test order matters: with the button disabled the deletion is never started, and the list
    // is re-read only when a file was removed.
    if (B_ExcluiArquivo->isEnabled() && staff::ExcluiArquivo(Q_Arquivo)) TabSheetArquivosDigitaisShow();
}

void TF_Entidade2_Funcionario::DBGrid2CellClick() {
    if (Q_Arquivo.Active() && !Q_Arquivo.IsEmpty()) staff::AbreArquivoDaLista(Q_Arquivo);
}
