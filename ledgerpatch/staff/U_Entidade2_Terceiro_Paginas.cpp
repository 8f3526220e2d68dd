// The outsourced-worker window's lists and pictures: photo and signature, dependants, the
// pictures page, references with their detail window, block history and the allowed companies
// reached from the history's menu.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/GravacaoPropria.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/ArquivosFuncionario.h"
#include "ledgerpatch/staff/Comum.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Dependente.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Referencias.h"
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// An insert counts as well as an edit; callers that must tell the two apart test State()
// themselves.
bool editando(const db::Dataset& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// The detail window must exist when this is called; AvisaReferencias, which runs at closing, tests
// the window first.
db::Dataset& dadosEntidade() { return F_Entidade2_Detalhe->qryEntidade; }

// A list page: its buttons in a row over a read-only grid of whole rows.
ui::DBGrid* Lista(ui::TTabSheet* pagina, const char* nome, ui::TDataSource* fonte,
                  std::initializer_list<std::pair<ui::TSpeedButton**, std::pair<const char*, const char*>>> botoes) {
    // The layout is installed on the page itself, so a page is built through here once. The caller
    // adds the columns and then calls columnsChanged on the returned grid.
    auto* raiz = new QVBoxLayout(pagina);
    auto* linha = new QHBoxLayout();
    // Each entry points to a field of the window, which receives the button made here. The caller
    // can set the button's OnClick only after this function returns.
    for (auto [b, nt] : botoes) {
        *b = ui::component<ui::TSpeedButton>(pagina, nt.first);
        (*b)->setText(QString::fromUtf8(nt.second));
        linha->addWidget(*b);
    }
    // The stretch takes the rest of the row, which keeps the buttons together on the left.
    linha->addStretch(1);
    raiz->addLayout(linha);
    auto* g = ui::component<ui::DBGrid>(pagina, nome);
    g->setDataSource(fonte);
    g->ReadOnly = true;
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid has the stretch factor, so it takes the height the button row leaves over.
    raiz->addWidget(g, 1);
    return g;
}

}  // namespace

void TF_Entidade2_Terceiro::CriaPaginas() {
    // The lists and pictures are made when their page is first shown; their datasets are read
    // with the record whether or not the page was made.
    // The dependants, references and block history are read when their page is made, before its
    // grid (and again with the record once it was); a failed read is reported and leaves the page
    // made, its list closed. The allowed companies, which the window's menu reaches from any page, are read with
    // the record.
    Paginas = new fw::PaginasSobDemanda(PageControl3);
    // Registering only stores the builder. Until it runs, the controls of that page are null,
    // which is why the save rules test dbePisPasep or call Garante before using them.
    Paginas->Registra(TabSheet3, [this] { CriaDocumentos(); });
    Paginas->Registra(TabSheet8, [this] { CriaIdentificacao(); });
    Paginas->Registra(TabSheet5, [this] {
        ui::dispatch([this] { AbreDependentes(); }, this);
        CriaDependentes();
    });
    Paginas->Registra(TabSheet10, [this] { CriaFotos(); });
    Paginas->Registra(tbReferencias, [this] {
        ui::dispatch([this] { AbreReferencias(); }, this);
        CriaReferencias();
    });
    Paginas->Registra(tabBloqueio, [this] {
        ui::dispatch([this] { AbreHistorico(); }, this);
        CriaBloqueio();
    });
    // A page made after the show takes the entity's lock as the show gave it to the others.
    Paginas->AoConstruir = [this](ui::TTabSheet* aba) {
        if (!mostrada_) return;
        U_MERIX::HabilitaControles(aba, EntidadeAtiva());
        // The picture grid is set apart from the general lock on the page. Using grdArquivo here
        // relies on CriaFotos having run before this callback.
        if (aba == TabSheet10) grdArquivo->setEnabled(EntidadeAtiva());
    };
    Adiciona1->OnClick = [this] { AdicionaEmpresa(); };
    // An allowed company can be added or removed but not changed, so the modify entry has no
    // action and stays off.
    Modifica1->setEnabled(false);
    Exclui1->OnClick = [this] { ExcluiEmpresa(); };
}

void TF_Entidade2_Terceiro::CriaDependentes() {
    // This call fills the three button fields, so it has to come before their OnClick lines.
    grdFuncDependente = Lista(TabSheet5, "grdFuncDependente", dsFuncDependente,
                              {{&SpeedButton21, {"SpeedButton21", "&Adiciona"}},
                               {&SpeedButton23, {"SpeedButton23", "&Modifica"}},
                               {&SpeedButton22, {"SpeedButton22", "&Exclui"}}});
    grdFuncDependente->addColumn("ID_DEPENDENTE", QStringLiteral("Código"), 70);
    grdFuncDependente->addColumn("NOME", QStringLiteral("Nome"), 420);
    grdFuncDependente->addColumn("CPF", QStringLiteral("CPF"), 150);
    SpeedButton21->OnClick = [this] { SpeedButton21Click(); };
    SpeedButton23->OnClick = [this] { SpeedButton23Click(); };
    SpeedButton22->OnClick = [this] { SpeedButton22Click(); };
    // Goes through the button, so a double click follows the same enabled state as a click on it.
    grdFuncDependente->OnDblClick = [this] {
        if (SpeedButton23->isEnabled()) SpeedButton23->Click();
    };
    // The entries call the handlers directly and are not switched off with the buttons. That is
    // why each handler tests its button's enabled state before doing anything.
    auto* menuDependentes = new ui::TPopupMenu(this);
    menuDependentes->setObjectName(QStringLiteral("PopupMenuDependentes"));
    menuDependentes->add("AdicionaDependente1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert),
                         [this] { SpeedButton21Click(); });
    menuDependentes->add("ModificaDependente1", QStringLiteral("&Modifica"), QKeySequence(Qt::ALT | Qt::Key_Return),
                         [this] { SpeedButton23Click(); });
    menuDependentes->add("ExcluiDependente1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                         [this] { SpeedButton22Click(); });
    ui::setPopupMenu(grdFuncDependente, menuDependentes);
    grdFuncDependente->columnsChanged();
}

void TF_Entidade2_Terceiro::CriaReferencias() {
    grdReferencias = Lista(tbReferencias, "grdReferencias", dsReferencias,
                           {{&sbAdicionaReferencia, {"sbAdicionaReferencia", "&Adiciona"}},
                            {&sbModificaReferencia, {"sbModificaReferencia", "&Modifica"}},
                            {&sbExcluiReferencia, {"sbExcluiReferencia", "&Exclui"}}});
    grdReferencias->addColumn("NOME", QStringLiteral("Nome"), 260);
    grdReferencias->addColumn("DESCRICAO_REFERENCIA", QStringLiteral("Referência"), 90);
    grdReferencias->addColumn("FONE1", QStringLiteral("Telefone 1"), 110);
    grdReferencias->addColumn("FONE2", QStringLiteral("Telefone 2"), 110);
    grdReferencias->addColumn("OBSERVACAO", QStringLiteral("Observação"), 300);
    sbAdicionaReferencia->OnClick = [this] { AdicionaReferencia(); };
    sbModificaReferencia->OnClick = [this] { ModificaReferencia(); };
    sbExcluiReferencia->OnClick = [this] { ExcluiReferencia(); };
    // No test is needed here: ModificaReferencia itself returns when its button is off or the list
    // is empty.
    grdReferencias->OnDblClick = [this] { ModificaReferencia(); };
    PopupMenu3 = new ui::TPopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    AdicionaReferencia1 = PopupMenu3->add("AdicionaReferencia1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert),
                                          [this] { AdicionaReferencia(); });
    ModificaReferencia1 = PopupMenu3->add("ModificaReferencia1", QStringLiteral("&Modifica"),
                                          QKeySequence(Qt::ALT | Qt::Key_Return), [this] { ModificaReferencia(); });
    // Only the menu entry is turned off; the button and the double click still lead to
    // ModificaReferencia.
    ModificaReferencia1->setEnabled(false);
    ExcluiReferencia1 = PopupMenu3->add("ExcluiReferencia1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                        [this] { ExcluiReferencia(); });
    ui::setPopupMenu(grdReferencias, PopupMenu3);
    grdReferencias->columnsChanged();
}

void TF_Entidade2_Terceiro::CriaBloqueio() {
    // The block history with the record's current state above it; its menu holds the allowed companies.
    auto* raiz = new QVBoxLayout(tabBloqueio);
    auto* linha = new QHBoxLayout();
    auto* rotulo = new QLabel(QStringLiteral("Situação Atual"), tabBloqueio);
    dbtSituacaoAtual = ui::component<ui::TDBText>(tabBloqueio, "dbtSituacaoAtual");
    // Bound to the staff record, not to the history, so the text shown does not change with the
    // row selected below.
    dbtSituacaoAtual->setDataSource(dsFuncionario);
    dbtSituacaoAtual->setDataField("DESCRICAO_BLOQUEIO");
    dbtSituacaoAtual->setStyleSheet(QStringLiteral("font-weight: bold;"));
    linha->addWidget(rotulo);
    linha->addWidget(dbtSituacaoAtual, 1);
    raiz->addLayout(linha);
    grdHistorico = ui::component<ui::DBGrid>(tabBloqueio, "grdHistorico");
    grdHistorico->setDataSource(dsHistorico);
    grdHistorico->ReadOnly = true;
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistorico->addColumn("ID_HISTORICO_BLOQUEIO_TRANSP", QStringLiteral("Chave Histórico"), 100);
    grdHistorico->addColumn("DATA_HISTORICO_BLOQUEIO", QStringLiteral("Data Histórico"), 110);
    grdHistorico->addColumn("DATA_CRIACAO", QStringLiteral("Data Criação"), 110);
    grdHistorico->addColumn("USUARIO_CRIACAO", QStringLiteral("Usuário Criação"), 120);
    grdHistorico->addColumn("DESCRICAO_SITUACAO", QStringLiteral("Situação"), 100);
    grdHistorico->addColumn("MOTIVO", QStringLiteral("Motivo"), 320);
    raiz->addWidget(grdHistorico, 1);
    grdHistorico->columnsChanged();
    // The menu's add and remove entries act on the allowed companies, whichever history row is
    // selected.
    ui::setPopupMenu(grdHistorico, PopupMenu2);
}

// The references' one-row window, made when first needed.
TF_Entidade2_Funcionario_Referencias* TF_Entidade2_Terceiro::Referencias() {
    // One instance serves each add and change for the life of this window, and the global pointer
    // is set to the same instance. This window is passed as its owner.
    if (!referencias_) {
        referencias_ = new TF_Entidade2_Funcionario_Referencias(this);
        F_Entidade2_Funcionario_Referencias = referencias_;
    }
    return referencias_;
}

void TF_Entidade2_Terceiro::AbreDependentes() {
    // Closed first so the new code takes effect on opening. With no record the code is 0, which
    // leaves the query a defined value instead of that of an earlier record.
    qryFuncDependente.Close();
    qryFuncDependente.ParamByName("CODIGO_FUNCIONARIO")
        .AsFloat(qryFuncionario.IsEmpty() ? 0 : qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat());
    qryFuncDependente.Open();
}

// Bound to the entity's id, unlike the dependants and references, which follow the staff code.
void TF_Entidade2_Terceiro::AbreHistorico() {
    Q_Historico.Close();
    Q_Historico.ParamByName("ID_ENTIDADE")
        .AsFloat(qryFuncionario.IsEmpty() ? 0 : qryFuncionario.FieldByName("ID_ENTIDADE").AsFloat());
    Q_Historico.Open();
}

void TF_Entidade2_Terceiro::AbreReferencias() {
    // Bound to the record's code as it is now: a record saved after the show lists its own references.
    qryReferencias.Close();
    // Two cases give 0: no record at all, and a record whose code is still null.
    // AdicionaReferencia later compares this parameter with the record's code to see whether the
    // list is out of date.
    qryReferencias.ParamByName("CODIGO_FUNCIONARIO")
        .AsFloat(qryFuncionario.IsEmpty() || qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").IsNull()
                     ? 0
                     : qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat());
    qryReferencias.Open();
}

void TF_Entidade2_Terceiro::CriaFotos() {
    // The two button fields are filled by this call, so the OnClick lines further down depend on
    // it.
    QVBoxLayout* raiz = staff::BotoesArquivos(TabSheet10, sbAdicionaArquivo, "sbAdicionaArquivo", sbExcluiArquivo, "sbExcluiArquivo");
    grdArquivo = ui::component<ui::TDBCtrlGrid>(TabSheet10, "grdArquivo");
    grdArquivo->setRowCount(2);
    grdArquivo->setColCount(2);
    // The picture below is placed at 4, 4 with 292 by 212, which leaves a margin of 4 on each side
    // of the 300 by 220 panel; change the two sizes together.
    grdArquivo->setPanelSize(300, 220);
    imgArquivo = ui::component<ui::TDBImage>(grdArquivo->Panel(), "imgArquivo");
    imgArquivo->setGeometry(4, 4, 292, 212);
    imgArquivo->Proportional = true;
    // The list never updates a stored picture: pictures are only added and removed by the buttons.
    imgArquivo->ReadOnly = true;
    // The picture and the grid share one source, so the picture's menu works on the row that is
    // current in the grid.
    imgArquivo->setDataSource(dsArquivo);
    imgArquivo->setDataField("ARQUIVO");
    grdArquivo->setDataSource(dsArquivo);
    grdArquivo->Refresh();
    raiz->addWidget(grdArquivo, 1, Qt::AlignLeft | Qt::AlignTop);
    sbAdicionaArquivo->OnClick = [this] { sbAdicionaArquivoClick(); };
    sbExcluiArquivo->OnClick = [this] { sbExcluiArquivoClick(); };
    // The double click is attached to the grid and opens the current picture through
    // grdArquivoDblClick.
    staff::AoDuploClique(grdArquivo, [this] { grdArquivoDblClick(); });

    // The picture's own menu. The rows of the list are never updated, so what would change the
    // shown picture (cut, paste, delete) stays off; copying and saving work on the stored bytes.
    PopupMenuImagem = new ui::TPopupMenu(this);
    PopupMenuImagem->setObjectName(QStringLiteral("PopupMenuImagem"));
    // Both helpers read the dataset when the menu entry is used, not when the page is made, so
    // they follow the current row and a reopened list.
    auto bytes = [this] { return Q_Arquivo.FieldByName("ARQUIVO").AsBlob(); };
    // The order matters: a closed query is caught first, and only then are its rows and field
    // looked at.
    auto vazio = [this] { return !Q_Arquivo.Active() || Q_Arquivo.IsEmpty() || Q_Arquivo.FieldByName("ARQUIVO").IsNull(); };
    PopupMenuImagem->add("RecortaImagem1", QStringLiteral("Recor&tar"), QKeySequence::Cut, [] {})->setEnabled(false);
    PopupMenuImagem->add("CopiaImagem1", QStringLiteral("&Copiar"), QKeySequence::Copy, [this, bytes, vazio] {
        if (vazio()) return;
        QImage imagem;
        const db::Blob b = bytes();
        // Bytes that cannot be decoded as an image leave the clipboard as it was.
        if (imagem.loadFromData(b.data(), int(b.size()))) QApplication::clipboard()->setImage(imagem);
    });
    PopupMenuImagem->add("ColaImagem1", QStringLiteral("C&olar"), QKeySequence::Paste, [] {})->setEnabled(false);
    PopupMenuImagem->add("ExcluiImagem1", QStringLiteral("&Excluir"), QKeySequence(), [] {})->setEnabled(false);
    PopupMenuImagem->add("SalvaImagem1", QStringLiteral("&Salvar como..."), QKeySequence(), [this, bytes, vazio] {
        if (vazio()) return;
        // The name offered is the last part of the stored description: "fotos/rg.jpg" gives
        // "rg.jpg".
        const auto destino = ui::Messages::SaveFileName(
            "Salvar como", "JPEG Image File (*.jpg)|*.jpg",
            QFileInfo(QString::fromStdString(Q_Arquivo.FieldByName("DESCRICAO").AsString())).fileName().toStdString());
        // No name means the dialog was cancelled, which ends here without a message.
        if (!destino) return;
        QFile f(QString::fromStdString(*destino));
        // Read before the file is opened: opening for writing empties an existing file, so the
        // bytes should already be in hand. They are written as stored, without converting the
        // format.
        const db::Blob b = bytes();
        // A file that cannot be opened and a write that stores fewer bytes than asked end in the
        // same message.
        if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size())) != qint64(b.size()))
            ui::Messages::MessageBox("Não foi possível gravar o arquivo " + *destino + ".", ui::Application::instance().Title,
                                     ui::MB_OK | ui::MB_ICONERROR);
    });
    ui::setPopupMenu(imgArquivo, PopupMenuImagem);
}

void TF_Entidade2_Terceiro::AbreArquivos() {
    // The pictures hang on the entity's code, not on the staff record, so this list needs no saved
    // record to be read.
    staff::AbreArquivos(Q_Arquivo, dadosEntidade().FieldByName("CODIGO_ENTIDADE").AsVariant());
}

bool TF_Entidade2_Terceiro::GravaAntesDaAcao() {
    // An insert already open is left alone; appending again would start another record over it.
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) qryFuncionario.Append();
    // The three ways out: a record in browse needs nothing, one in edit without changes stays in
    // edit unsaved, and a changed or new one is written. Callers read CODIGO_FUNCIONARIO only
    // after this returns true, since a new record gets its code in the save.
    if (!editando(qryFuncionario)) return true;
    // A record held in edit and left as it was has nothing to save.
    if (qryFuncionario.State() == db::dsEdit && !U_MERIX::RegistroAlterado(&qryFuncionario)) return true;
    // GravaTerceiro reports failure by throwing; dispatch turns that into false here, so the
    // caller simply stops.
    return ui::dispatch([this] { GravaTerceiro(); }, this);
}

void TF_Entidade2_Terceiro::AtualizaGridEmpresa(double sequencial) {
    // Reopened with the parameter it already has, so the list stays on the same record. When the
    // given row is not in it, the last row becomes current.
    qryFuncEmpresa.Close();
    qryFuncEmpresa.Open();
    if (!qryFuncEmpresa.Locate("SEQUENCIAL_FUNCIONARIO_EMPRESA", db::Value(sequencial))) qryFuncEmpresa.Last();
}

void TF_Entidade2_Terceiro::AtualizaGridDependente(double id) {
    // The query keeps its bound staff code; only the rows are read again, and the cursor goes to
    // the saved dependant or, failing that, to the last one.
    qryFuncDependente.Close();
    qryFuncDependente.Open();
    if (!qryFuncDependente.Locate("ID_DEPENDENTE", db::Value(id))) qryFuncDependente.Last();
}

// --- photo and signature

void TF_Entidade2_Terceiro::CarregaFoto() {
    // A record still being inserted has nothing stored under its code, so the image is left as it
    // is.
    if (qryFuncionario.IsEmpty() || qryFuncionario.State() == db::dsInsert) return;
    staff::MostraFoto(imgFoto, qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
}

void TF_Entidade2_Terceiro::imgFotoDblClick() {
    // A record in browse is already stored and goes straight on to the choice of the photo.
    if (editando(qryFuncionario) && !GravaAntesDaAcao()) return;
    // The image is read again only when EscolheFoto returns true.
    if (staff::EscolheFoto(qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsVariant())) CarregaFoto();
}

void TF_Entidade2_Terceiro::imgAssinaturaDblClick() {
    if (!GravaAntesDaAcao()) return;
    // The signature image is bound to the record, which a save just made has left in browse. The
    // callback puts it back in edit so the new signature can be taken.
    staff::EscolheAssinatura(imgAssinatura, qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsVariant(), [this] {
        if (!editando(qryFuncionario)) qryFuncionario.Edit();
    });
}

// --- dependants

void TF_Entidade2_Terceiro::SpeedButton21Click() {
    // The button is tested first, so a shortcut on a locked page does not cause a save.
    if (!SpeedButton21->isEnabled() || !GravaAntesDaAcao()) return;
    // Read after the save for the sake of a new record, and captured by value because the callback
    // should not depend on the dataset's later position.
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    staff::AbreJanela(this, F_Entidade2_Funcionario_Dependente, [codigo](TF_Entidade2_Funcionario_Dependente& j) {
        j.PreparaDetalhe(codigo, -1, true);
        j.Entidade = "Terceiro";
    });
}

void TF_Entidade2_Terceiro::SpeedButton23Click() {
    if (!SpeedButton23->isEnabled() || !GravaAntesDaAcao()) return;
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    // With an empty list the dependant is passed as 0, as there is no row to read an id from.
    const int dependente = qryFuncDependente.IsEmpty() ? 0 : qryFuncDependente.FieldByName("ID_DEPENDENTE").AsInteger();
    staff::AbreJanela(this, F_Entidade2_Funcionario_Dependente, [codigo, dependente](TF_Entidade2_Funcionario_Dependente& j) {
        j.PreparaDetalheAltera(codigo, dependente, -1, true);
        j.Entidade = "Terceiro";
    });
}

void TF_Entidade2_Terceiro::SpeedButton22Click() {
    if (!SpeedButton22->isEnabled()) return;
    // The delete is limited by staff code and dependant id together, so the same id under another
    // person is not touched.
    staff::ExcluiLinha(qryFuncDependente, "NOME",
                       "DELETE /*PRG #4376*/ FROM MERIX_RH.DEPENDENTE WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                       "AND ID_DEPENDENTE = :ID_DEPENDENTE",
                       "ID_DEPENDENTE");
}

// --- pictures

void TF_Entidade2_Terceiro::sbAdicionaArquivoClick() {
    if (!sbAdicionaArquivo->isEnabled() || !GravaAntesDaAcao()) return;
    // Only the record's edit state depends on the entity being active and the person not
    // dismissed; the picture is stored under the entity either way.
    if (!editando(qryFuncionario) && EntidadeAtiva() && !Demitido()) qryFuncionario.Edit();
    const auto arquivo = ui::Messages::OpenFileName(
        "Abrir",
        "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg;|TeeChart (JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmap "
        "(*.bmp)|*.bmp");
    // Cancelling ends here, but the record may stay in edit from the line above. With no change in
    // it, GravaAntesDaAcao will not save it later.
    if (!arquivo) return;
    // Whatever fails while reading or storing the file ends in one message and does not leave the
    // handler. The list is then read again in both cases.
    try {
        staff::IncluiArquivo(Q_Arquivo, dadosEntidade().FieldByName("CODIGO_ENTIDADE").AsVariant(), *arquivo, true);
    } catch (...) {
        ui::Messages::MessageBox("Erro ao Carregar Arquivo!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
    }
    AbreArquivos();
}

void TF_Entidade2_Terceiro::sbExcluiArquivoClick() {
    // The list is read again only when a picture was in fact removed; with the button off,
    // ExcluiArquivo is not called.
    if (sbExcluiArquivo->isEnabled() && staff::ExcluiArquivo(Q_Arquivo)) AbreArquivos();
}

void TF_Entidade2_Terceiro::grdArquivoDblClick() {
    // A closed list is treated like an empty one, so a failed read also ends in this message
    // instead of an attempt to open a row.
    if (!Q_Arquivo.Active() || Q_Arquivo.IsEmpty()) {
        ui::Messages::MessageBox("Não há foto a ser exbida, cadastre ao menos uma!", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    staff::AbreArquivoDaLista(Q_Arquivo);
}

// --- references

void TF_Entidade2_Terceiro::AdicionaReferencia() {
    if (!sbAdicionaReferencia->isEnabled()) return;
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) qryFuncionario.Append();
    // Only an insert is saved, because a reference needs the staff code. Unlike GravaAntesDaAcao,
    // this leaves a changed record in edit unsaved.
    if (qryFuncionario.State() == db::dsInsert && !ui::dispatch([this] { GravaTerceiro(); }, this)) return;
    if (!editando(qryFuncionario) && EntidadeAtiva() && !Demitido()) qryFuncionario.Edit();
    // The list may still be bound to another code. If it was opened with 0 and the record now has
    // 125, it is opened again for 125 before the new reference is added to it.
    if (qryReferencias.ParamByName("CODIGO_FUNCIONARIO").AsFloat() !=
        qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat())
        AbreReferencias();
    Referencias()->NovoRegistro(qryReferencias);
    // Read again whether or not a reference was added, so the list shows what is stored.
    AbreReferencias();
}

void TF_Entidade2_Terceiro::ModificaReferencia() {
    if (!sbModificaReferencia->isEnabled() || !qryReferencias.Active() || qryReferencias.IsEmpty()) return;
    // Kept before the change because opening the list again loses the current row; the key brings
    // the cursor back to it.
    const double chave = qryReferencias.FieldByName("ID_FUNCIONARIO_REFERENCIA").AsFloat();
    Referencias()->AlteraRegistro(qryReferencias);
    AbreReferencias();
    qryReferencias.Locate("ID_FUNCIONARIO_REFERENCIA", db::Value(chave));
}

void TF_Entidade2_Terceiro::ExcluiReferencia() {
    if (!sbExcluiReferencia->isEnabled() || !qryReferencias.Active()) return;
    // A half-typed row is dropped first, so the delete below acts on a stored one. The emptiness
    // test comes after it because cancelling an insert can leave no rows.
    if (editando(qryReferencias)) qryReferencias.Cancel();
    if (qryReferencias.IsEmpty()) return;
    qryReferencias.Delete();
    // The delete so far exists only in the query's cache; this sends it to the database.
    fw::AplicaCache(qryReferencias);
}

void TF_Entidade2_Terceiro::AvisaReferencias() {
    // The window pointer is tested first because the two calls after it go through that window.
    // The fleet-owner query runs last, once the entity is known to be open.
    if (!F_Entidade2_Detalhe || !dadosEntidade().Active() || !Proprietario()) return;
    // The references are read when their page is made, so they may still be closed if the user did
    // not open it.
    if (!qryReferencias.Active()) AbreReferencias();
    bool pessoal = false, comercial = false;
    // Walks the whole list, since one row can settle just one of the two kinds. Two rows with "P"
    // satisfy the personal reference and still leave the commercial warning.
    for (qryReferencias.First(); !qryReferencias.Eof(); qryReferencias.Next()) {
        pessoal = pessoal || qryReferencias.FieldByName("REFERENCIA").AsString() == "P";
        comercial = comercial || qryReferencias.FieldByName("REFERENCIA").AsString() == "C";
    }
    // The two tests are independent, so an owner without references gets both messages. Nothing is
    // returned: the messages warn and do not themselves hold the window open.
    if (!pessoal)
        ui::Messages::MessageBox("É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
    if (!comercial)
        ui::Messages::MessageBox("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
}

// --- allowed companies, from the block history's menu

void TF_Entidade2_Terceiro::AdicionaEmpresa() {
    // The company row is tied to the staff code, so a new record has to be stored before the
    // window opens.
    if (!GravaAntesDaAcao()) return;
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    staff::AbreJanela(this, F_Entidade2_Funcionario_Empresa, [codigo](TF_Entidade2_Funcionario_Empresa& j) {
        j.PreparaDetalhe(codigo, -1, true);
        j.Entidade = "Terceiro";
    });
}

void TF_Entidade2_Terceiro::ExcluiEmpresa() {
    // The delete needs both codes, so the same company stays allowed for other people.
    staff::ExcluiLinha(qryFuncEmpresa, "RAZAO_SOCIAL",
                       "DELETE /*PRG #4376*/ FROM MERIX_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                       "AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                       "CODIGO_EMPRESA");
}
