// The cattle rancher's papers: signature cards (the newest is current, each stored file kept in
// its row) and compliance documents with their attached file and the compliance service's return
// file. Each change is stored at once, apart from the rancher window's own save.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ArquivoGuardado.h"
#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/staff/U_Entidade2_Pecuarista.h"
#include "ledgerpatch/staff/U_EntidadePecuaristaDocumentos.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Static but not const: one assignment changes the limit for every window, and since it is read at
// each download a new value counts from the next one. The start value of 30000 is 30 seconds.
int TF_Entidade2_Pecuarista::TempoLimiteRetorno = 30000;

namespace {

void informa(const std::string& texto) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
}

// The message comes first, then Abort leaves by unwinding. Control never returns to the rule that
// called, so the rules after it do not run and the post that was asking them does not go on.
[[noreturn]] void recusaDocumento(const char* texto) {
    informa(texto);
    ui::Abort();
}

// Makes the button as a child of the page and puts it in the column. OnClick is left unset here,
// so each caller has to connect it.
ui::TSpeedButton* botao(QWidget* pai, QVBoxLayout* coluna, const char* nome, const QString& texto, const QString& dica) {
    auto* b = ui::component<ui::TSpeedButton>(pai, nome);
    b->setText(texto);
    b->setToolTip(dica);
    coluna->addWidget(b);
    return b;
}

}  // namespace

// Sets up both queries, their write statements and data sources, but opens no list. It must run
// after the tab sheets and Paginas exist, because it registers the page builders at its end, and
// before either builder runs, because the grids bind to the data sources made here.
void TF_Entidade2_Pecuarista::CriaDocumentos() {
    Q_CartaoAssinatura.Name = "Q_CartaoAssinatura";
    // With cached updates a Post or Delete changes only the rows in memory. Nothing reaches the
    // table until ApplyUpdates, which AplicaAgora or the card insert calls inside a transaction.
    Q_CartaoAssinatura.CachedUpdates = true;
    // The stored file is left out of the columns, so opening the list does not load every card's
    // content; VisualizarCartaoAssinatura fetches it for one card. Rows come in order of
    // inclusion, the newest last.
    Q_CartaoAssinatura.SQL.Add(
        "select * from (SELECT ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, DATA_VIGENCIA, "
        "CARTAO_ASSINATURA_NOME FROM MERIX_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA = :id_pecuarista ORDER BY DATA_INCLUSAO)");
    // DATA_VIGENCIA is not among the inserted columns: a null there marks the card as open until
    // the next one closes it. The file is not here either; it follows in a separate update. There
    // is no ModifySQL, as a listed card is never edited through this query.
    UpdateSQLCartaoAssinatura.InsertSQL.setText(
        "INSERT INTO MERIX_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, "
        "CARTAO_ASSINATURA_NOME) VALUES (:ID_PECUARISTA_ASSINATURA, :ID_PECUARISTA, :USUARIO, :DATA_INCLUSAO, "
        ":CARTAO_ASSINATURA_NOME)");
    UpdateSQLCartaoAssinatura.DeleteSQL.setText(
        "DELETE FROM MERIX_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA_ASSINATURA = :OLD_ID_PECUARISTA_ASSINATURA");
    Q_CartaoAssinatura.UpdateObject = &UpdateSQLCartaoAssinatura;
    DS_CartaoAssinatura = new ui::TDataSource("DS_CartaoAssinatura", this, &Q_CartaoAssinatura);

    Q_Documentos.Name = "Q_Documentos";
    Q_Documentos.CachedUpdates = true;
    // The (+) keeps a document that has no result yet, with an empty description. The type join is
    // a plain one, so a document whose TIPO has no matching code does not appear. Rows marked
    // EXCLUIDO = 1 leave the list at the next opening.
    Q_Documentos.SQL.Add(
        "SELECT D.ID_PECUARISTA_DOCUMENTOS, D.ID_PECUARISTA, D.DESCRICAO, D.TIPO, D.DATA_VALIDADE, D.RESULTADO, "
        "D.DATA_EMISSAO_CERTIDAO, D.EXCLUIDO, D.NOME_ARQUIVO, D.URL_RETORNO_NICEPLANET, D.ID_INTEGRACAO, "
        "T.CODIGO || ' - ' || T.DESCRICAO DESCRICAO_TIPO, R.DESCRICAO DESCRICAO_RESULTADO "
        "FROM MERIX_PEC.PECUARISTA_DOCUMENTOS D, MERIX_PEC.V_TIPO_DOC_PECUARISTA_SMGEO T, MERIX_PEC.V_RESULT_DOC_PECUARISTA_SMGEO R "
        "WHERE D.ID_PECUARISTA = :ID_PECUARISTA AND D.EXCLUIDO = 0 AND T.CODIGO = D.TIPO AND R.CODIGO(+) = D.RESULTADO "
        "ORDER BY D.ID_PECUARISTA_DOCUMENTOS");
    updDocumentos.InsertSQL.setText(
        "INSERT INTO MERIX_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO, DATA_VALIDADE, "
        "URL_RETORNO_NICEPLANET, ID_INTEGRACAO, RESULTADO, DATA_EMISSAO_CERTIDAO, EXCLUIDO) VALUES (:ID_PECUARISTA_DOCUMENTOS, "
        ":ID_PECUARISTA, :DESCRICAO, :TIPO, :DATA_VALIDADE, :URL_RETORNO_NICEPLANET, :ID_INTEGRACAO, :RESULTADO, "
        ":DATA_EMISSAO_CERTIDAO, :EXCLUIDO)");
    // Only these six columns can be changed through the list. The owner, the return address,
    // ID_INTEGRACAO and NOME_ARQUIVO are not written by this statement, so an edit of those fields
    // in the row would not reach the table.
    updDocumentos.ModifySQL.setText(
        "UPDATE MERIX_PEC.PECUARISTA_DOCUMENTOS SET DESCRICAO = :DESCRICAO, TIPO = :TIPO, DATA_VALIDADE = :DATA_VALIDADE, "
        "RESULTADO = :RESULTADO, DATA_EMISSAO_CERTIDAO = :DATA_EMISSAO_CERTIDAO, EXCLUIDO = :EXCLUIDO "
        "WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS");
    updDocumentos.DeleteSQL.setText(
        "DELETE FROM MERIX_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS");
    Q_Documentos.UpdateObject = &updDocumentos;
    dtsDocumentos = new ui::TDataSource("dtsDocumentos", this, &Q_Documentos);
    // The key is drawn when the row is started, so it is already known before the row is stored,
    // and the repeated-date rule can use it. ID_INTEGRACAO starts at 0, which is what later lets
    // the document be edited and be deleted for real.
    Q_Documentos.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("ID_PECUARISTA_DOCUMENTOS").AsFloat(U_MERIX::ProximoSequencial("MERIX_PEC.SQ_PECUARISTA_DOCUMENTOS"));
        d.FieldByName("ID_PECUARISTA").AsVariant(Q_Pecuarista.FieldByName("ID_PECUARISTA").AsVariant());
        d.FieldByName("EXCLUIDO").AsInteger(0);
        d.FieldByName("ID_INTEGRACAO").AsInteger(0);
    };
    // The rules run in list order and the first refusal aborts the post, so AfterPost is not
    // reached and nothing is written. They also run for the post that only marks a document as
    // removed.
    Q_Documentos.BeforePost = [this](db::Dataset&) {
        for (const RegraGravacao& r : RegrasDocumento()) r.second();
    };
    // A posted document is stored at once.
    Q_Documentos.AfterPost = [this](db::Dataset&) { AplicaAgora(Q_Documentos); };

    // Both pages, with their lists and the document dialog, are made the first time each is shown.
    Paginas->Registra(tsCartaoAssinatura, [this] {
        CriaCartoes();
        ui::dispatch([this] { AbreCartoes(); }, this);
    });
    Paginas->Registra(tsDocumentos, [this] {
        CriaListaDocumentos();
        ui::dispatch([this] { AbreListaDocumentos(); }, this);
    });
}

// Runs once, when the page is first needed. The grid is read only, so cards change only through
// the buttons beside it.
void TF_Entidade2_Pecuarista::CriaCartoes() {
    auto* lc = new QHBoxLayout(tsCartaoAssinatura);
    DBGrid1 = ui::component<ui::DBGrid>(tsCartaoAssinatura, "DBGrid1");
    DBGrid1->setDataSource(DS_CartaoAssinatura);
    DBGrid1->addColumn("DATA_INCLUSAO", QStringLiteral("Data Inclusão"), 130);
    DBGrid1->addColumn("DATA_VIGENCIA", QStringLiteral("Data Vigência"), 130);
    DBGrid1->addColumn("USUARIO", QStringLiteral("Usuário"), 100);
    DBGrid1->addColumn("CARTAO_ASSINATURA_NOME", QStringLiteral("Nome do Arquivo"), 220);
    DBGrid1->ReadOnly = true;
    DBGrid1->OnTitleClick = [this](const ui::TColumn& c) { CliqueTitulo(*DBGrid1, c); };
    lc->addWidget(DBGrid1, 1);
    auto* bc = new QVBoxLayout();
    btnIncluirCartaoAssinatura = botao(tsCartaoAssinatura, bc, "btnIncluirCartaoAssinatura", QStringLiteral("+"),
                                       QStringLiteral("Inclui Cartão de Assinatura"));
    btnExcluiCartaoAssinatura = botao(tsCartaoAssinatura, bc, "btnExcluiCartaoAssinatura", QStringLiteral("-"),
                                      QStringLiteral("Exclui Cartão de Assinatura"));
    btnArquivo = botao(tsCartaoAssinatura, bc, "btnArquivo", QStringLiteral("..."),
                       QStringLiteral("Visualizar Cartão de Assinatura"));
    bc->addStretch(1);
    lc->addLayout(bc);
    btnIncluirCartaoAssinatura->OnClick = [this] { btnIncluirCartaoAssinaturaClick(); };
    btnExcluiCartaoAssinatura->OnClick = [this] { btnExcluiCartaoAssinaturaClick(); };
    btnArquivo->OnClick = [this] { btnArquivoClick(); };
}

void TF_Entidade2_Pecuarista::CriaListaDocumentos() {
    auto* ld = new QHBoxLayout(tsDocumentos);
    grdDocumentos = ui::component<ui::DBGrid>(tsDocumentos, "grdDocumentos");
    grdDocumentos->setDataSource(dtsDocumentos);
    grdDocumentos->addColumn("DESCRICAO", QStringLiteral("Descrição"), 160);
    grdDocumentos->addColumn("NOME_ARQUIVO", QStringLiteral("Nome Arquivo"), 120);
    grdDocumentos->addColumn("DESCRICAO_TIPO", QStringLiteral("Tipo"), 160);
    grdDocumentos->addColumn("DATA_VALIDADE", QStringLiteral("Data Validade"), 90);
    grdDocumentos->addColumn("DESCRICAO_RESULTADO", QStringLiteral("Resultado"), 90);
    grdDocumentos->addColumn("DATA_EMISSAO_CERTIDAO", QStringLiteral("Data Emissão Certidão"), 120);
    // This is the only column flagged as a link, which is why the OnLinkClick handler below can
    // ignore which row and column it is given and work on the current document.
    grdDocumentos->addColumn("URL_RETORNO_NICEPLANET", QStringLiteral("Arquivo Retorno NicePlanet"), 200).Link = true;
    grdDocumentos->ReadOnly = true;
    grdDocumentos->OnLinkClick = [this](int, const ui::TColumn&) { grdDocumentosDBTableView1Column5PropertiesChange(); };
    // A double click takes the same way as the button, including the refusal of documents already
    // integrated.
    grdDocumentos->OnDblClick = [this] { btnAlterarDocumentosClick(); };
    ld->addWidget(grdDocumentos, 1);
    auto* bd = new QVBoxLayout();
    btnInserirDocumento = botao(tsDocumentos, bd, "btnInserirDocumento", QStringLiteral("+"), QStringLiteral("Incluir arquivo"));
    btnAlterarDocumentos = botao(tsDocumentos, bd, "btnAlterarDocumentos", QStringLiteral("..."), QStringLiteral("Altera Item"));
    btnExcluirDocumento = botao(tsDocumentos, bd, "btnExcluirDocumento", QStringLiteral("-"), QStringLiteral("Excluir Arquivo"));
    bd->addStretch(1);
    ld->addLayout(bd);
    btnInserirDocumento->OnClick = [this] { btnInserirDocumentoClick(); };
    btnAlterarDocumentos->OnClick = [this] { btnAlterarDocumentosClick(); };
    btnExcluirDocumento->OnClick = [this] { btnExcluirDocumentoClick(); };

    // The dialog is reached through a global pointer that is set only here. The insert and edit
    // handlers use it, so they must call Garante for this page first; without that the pointer
    // might not be set yet.
    F_EntidadePecuaristaDocumentos = new TF_EntidadePecuaristaDocumentos(this);
}

// A page not built yet is skipped, since its list will be read for the current rancher when the
// page is made. With only the cards page built, just the cards query is reopened.
void TF_Entidade2_Pecuarista::AbreDocumentos() {
    if (Paginas->Construida(tsCartaoAssinatura)) AbreCartoes();
    if (Paginas->Construida(tsDocumentos)) AbreListaDocumentos();
}

// The query is closed first so that the new parameter takes effect on opening. A rancher without
// an id gives a null parameter, and the comparison with null matches no row, so the list opens
// empty.
void TF_Entidade2_Pecuarista::AbreCartoes() {
    Q_CartaoAssinatura.Close();
    Q_CartaoAssinatura.ParamByName("id_pecuarista").AsVariant(Q_Pecuarista.FieldByName("ID_PECUARISTA").AsVariant());
    Q_CartaoAssinatura.Open();
}

void TF_Entidade2_Pecuarista::AbreListaDocumentos() {
    Q_Documentos.Close();
    Q_Documentos.ParamByName("ID_PECUARISTA").AsVariant(Q_Pecuarista.FieldByName("ID_PECUARISTA").AsVariant());
    Q_Documentos.Open();
}

// Writes the pending changes in one transaction and clears them from the cache only after it has
// succeeded. On failure they are dropped and the error goes on to the caller; if they stayed, the
// next ApplyUpdates on this list would try the refused change again.
void TF_Entidade2_Pecuarista::AplicaAgora(db::Query& lista) {
    try {
        fw::EmTransacao(DataModule_Library->Database1, [&lista] { lista.ApplyUpdates(); });
    } catch (...) {
        lista.CancelUpdates();
        throw;
    }
    lista.CommitUpdates();
}

// Does nothing when the rancher is not being edited. If GravaDados fails, its error passes through
// here and ends the click before any card or document is touched. Edit afterwards lets the user
// carry on where they were.
void TF_Entidade2_Pecuarista::GravaAntes() {
    if (!Editando()) return;
    GravaDados();
    Q_Pecuarista.Edit();
}

void TF_Entidade2_Pecuarista::btnIncluirCartaoAssinaturaClick() {
    Paginas->Garante(tsCartaoAssinatura);  // a list acted on is a list read
    GravaAntes();
    IncluirCartaoAssinatura();
}

void TF_Entidade2_Pecuarista::IncluirCartaoAssinatura() {
    const std::optional<std::string> escolhido =
        ui::Messages::OpenFileName("Cartão de Assinatura", "Arquivos texto (*.txt)|*.txt|Arquivos pdf (*.pdf)|*.pdf|Documentos (*.doc)|*.doc|Planilhas (*.xls)|*.xls");
    // Cancelling the choice leaves the cards as they were. A rancher row that was in edit has
    // already been stored by the click handler and stays stored.
    if (!escolhido || escolhido->empty()) return;
    db::Query& q = Q_CartaoAssinatura;
    try {
        // The file is read before the transaction starts, so an unreadable one is reported without
        // any row having been changed.
        const db::Blob conteudo = fw::LeArquivo(*escolhido);
        // Closing the current card, the new row and its file go together.
        fw::EmTransacao(DataModule_Library->Database1, [&] {
            const db::Value pecuarista = Q_Pecuarista.FieldByName("ID_PECUARISTA").AsVariant();
            db::Query fecha("Data_Base");
            // This must come before the new row is written: that row has no DATA_VIGENCIA, so a
            // later update would close it as well. With card A closed and B open, adding C dates
            // B, leaves A's date alone and keeps C open. For a first card the update simply
            // matches nothing.
            fecha.SQL.Add("update merix_pec.pecuarista_assinatura set data_vigencia = sysdate ");
            fecha.SQL.Add(" where id_pecuarista = :id_pecuarista and data_vigencia is null");
            fecha.ParamByName("id_pecuarista").AsVariant(pecuarista);
            fecha.ExecSQL();
            q.Append();
            // Kept in a variable because it is used twice: as the key of the new row and to find
            // that row again when its file is stored.
            const double id = U_MERIX::ProximoSequencial("merix_pec.sq_pecuarista_assinatura");
            q.FieldByName("id_pecuarista_assinatura").AsFloat(id);
            q.FieldByName("id_pecuarista").AsVariant(pecuarista);
            q.FieldByName("usuario").AsString(U_MERIX::UsuarioAtual());
            q.FieldByName("data_inclusao").AsDateTime(db::DateTime{U_MERIX::DataHoraServidor()});
            q.FieldByName("cartao_assinatura_nome").AsString(fw::NomeArquivoGuardado(*escolhido));
            q.Post();
            // The row has to be in the table before the file update below, which would otherwise
            // match nothing. CommitUpdates waits until the transaction has ended, so a failure in
            // the file update can still drop the row from the cache.
            q.ApplyUpdates();
            db::Query arquivo("Data_Base");
            arquivo.SQL.Add("update merix_pec.pecuarista_assinatura set cartao_assinatura_arquivo = :arquivo ");
            arquivo.SQL.Add(" where id_pecuarista_assinatura = :id");
            arquivo.ParamByName("arquivo").AsBlob(conteudo);
            arquivo.ParamByName("id").AsFloat(id);
            arquivo.ExecSQL();
        });
    } catch (const std::exception& e) {
        // A card that was not stored leaves no row in the list.
        if (q.State() == db::dsInsert) q.Cancel();
        // Covers a failure after Post, when the row is no longer in insert state but still sits in
        // the cache. A failure before Post is handled by the Cancel above, and one while reading
        // the file leaves nothing pending.
        q.CancelUpdates();
        // The failure ends here with a message instead of going on to the caller, unlike in
        // AplicaAgora.
        ui::Messages::MessageBox(std::string("Problemas ao Incluir o Cartão de Assinatura \r") + e.what(),
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    q.CommitUpdates();
    // Read again because the previous card was closed by a separate update that this list knows
    // nothing about; its new DATA_VIGENCIA shows only after reopening.
    q.Close();
    q.Open();
}

void TF_Entidade2_Pecuarista::btnArquivoClick() {
    Paginas->Garante(tsCartaoAssinatura);  // a list acted on is a list read
    VisualizarCartaoAssinatura();
}

void TF_Entidade2_Pecuarista::VisualizarCartaoAssinatura() {
    db::Query c("Data_Base");
    c.SQL.Add("SELECT cartao_assinatura_nome, cartao_assinatura_arquivo FROM MERIX_PEC.PECUARISTA_ASSINATURA ");
    c.SQL.Add(" WHERE ID_PECUARISTA_ASSINATURA = :id");
    // With no current card the id is null, the query finds no row, and the user gets the same
    // message as for a card without a file.
    c.ParamByName("id").AsVariant(Q_CartaoAssinatura.Active() && !Q_CartaoAssinatura.IsEmpty()
                                      ? Q_CartaoAssinatura.FieldByName("ID_PECUARISTA_ASSINATURA").AsVariant()
                                      : db::Value());
    c.Open();
    // Eof is tested first so that no field is read when there is no row. The name alone decides
    // whether a file counts as attached.
    if (c.Eof() || c.Fields(0).AsString().empty()) {
        informa("Cartão de Assinatura não anexado! Verifique.");
        return;
    }
    try {
        // A card with a name but a null file is passed on with empty content.
        fw::AbreArquivoGuardado(c.Fields(0).AsString(), c.Fields(1).IsNull() ? db::Blob() : c.Fields(1).AsBlob());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Erro ao Abrir o Cartão de Assinatura!\n") + e.what());
    }
}

void TF_Entidade2_Pecuarista::btnExcluiCartaoAssinaturaClick() {
    Paginas->Garante(tsCartaoAssinatura);  // a list acted on is a list read
    if (!Q_CartaoAssinatura.Active() || Q_CartaoAssinatura.IsEmpty()) return;
    try {
        ExcluiRegistro(Q_CartaoAssinatura, true, 0);
    } catch (...) {
        // MainTable is set back to the rancher query on both ways out, after success and after an
        // error, so that whatever next works through MainTable acts on the rancher and not on the
        // cards.
        MainTable = &Q_Pecuarista;
        throw;
    }
    MainTable = &Q_Pecuarista;
}

void TF_Entidade2_Pecuarista::btnInserirDocumentoClick() {
    Paginas->Garante(tsDocumentos);  // a list acted on is a list read
    GravaAntes();
    F_EntidadePecuaristaDocumentos->NovoRegistro(Q_Documentos);
    // Read again so the list shows what was stored, with the type and result descriptions that
    // come from the joined views.
    Q_Documentos.Close();
    Q_Documentos.Open();
}

void TF_Entidade2_Pecuarista::btnAlterarDocumentosClick() {
    Paginas->Garante(tsDocumentos);  // a list acted on is a list read
    // This runs before the checks below, so a rancher in edit is stored even when the list turns
    // out to be empty or the document may not be changed.
    GravaAntes();
    if (!Q_Documentos.Active() || Q_Documentos.IsEmpty()) return;
    if (Q_Documentos.FieldByName("ID_INTEGRACAO").AsFloat() != 0) {
        informa("Já foi integrado a NicePlanet");
        return;
    }
    F_EntidadePecuaristaDocumentos->AlteraRegistro(Q_Documentos);
    Q_Documentos.Close();
    Q_Documentos.Open();
}

void TF_Entidade2_Pecuarista::btnExcluirDocumentoClick() {
    Paginas->Garante(tsDocumentos);  // a list acted on is a list read
    if (!Q_Documentos.Active() || Q_Documentos.IsEmpty()) return;
    if (ui::Messages::MessageBox("Deseja excluir registro?", "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // The compliance service knows an integrated document: it is only marked as removed.
    if (Q_Documentos.FieldByName("ID_INTEGRACAO").AsFloat() != 0) {
        // Post does the storing here, through AfterPost, so this branch needs no AplicaAgora. The
        // row then drops out at the reopening below, because the query takes only EXCLUIDO = 0.
        Q_Documentos.Edit();
        Q_Documentos.FieldByName("EXCLUIDO").AsInteger(1);
        Q_Documentos.Post();
    } else {
        Q_Documentos.Delete();
        // Delete does not pass through AfterPost, so the pending removal has to be applied by
        // hand.
        AplicaAgora(Q_Documentos);
    }
    Q_Documentos.Close();
    Q_Documentos.Open();
}

// Returns name and check pairs for the current document. The checks hold a pointer to the query
// and read its fields when called, so they judge the row as it is then and must not outlive the
// window. The repeated-date check stands last: it needs the issue date that an earlier rule
// demands, and it is the only one that queries the database.
std::vector<TF_Entidade2_Pecuarista::RegraGravacao> TF_Entidade2_Pecuarista::RegrasDocumento() {
    db::Query* const q = &Q_Documentos;
    auto tipo = [q] { return q->FieldByName("TIPO").AsFloat(); };
    // Every rule passes when this is false. Marking a document as removed is also a post, and one
    // that lacks a date or result must still be removable.
    auto vivo = [q] { return q->FieldByName("EXCLUIDO").AsFloat() != 1; };
    return {
        {"data de validade",
         [=] {
             const db::Field& v = q->FieldByName("DATA_VALIDADE");
             // Only types 2 and 4 need the expiry date, and a zero or negative value counts as
             // missing. A type 4 document with no date is refused here, while type 1 passes and is
             // held to the issue date and result instead.
             if (vivo() && (tipo() == 2 || tipo() == 4) && (v.IsNull() || v.AsFloat() <= 0))
                 recusaDocumento("Informe a Data de Validade! ");
         }},
        {"data de emissão",
         [=] {
             if (vivo() && tipo() == 1 && q->FieldByName("DATA_EMISSAO_CERTIDAO").IsNull())
                 recusaDocumento("Informe a Data de Emissão Certidão! ");
         }},
        {"resultado",
         [=] {
             if (vivo() && tipo() == 1 && q->FieldByName("RESULTADO").IsNull()) recusaDocumento("Informe o Resultado! ");
         }},
        {"emissão repetida",
         [=] {
             if (!vivo() || tipo() != 1) return;
             db::Query o("Data_Base");
             o.SQL.Add("SELECT 1 FROM MERIX_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA = :PEC AND TIPO = :TIPO ");
             // Leaves out the document being posted, so editing one without changing its date does
             // not clash with its own stored row.
             o.SQL.Add("AND EXCLUIDO = 0 AND ID_PECUARISTA_DOCUMENTOS <> :ID ");
             // TRUNC drops the time of day: for the same rancher, two type 1 documents issued at
             // 08:00 and 17:30 on one day count as repeated.
             o.SQL.Add("AND TRUNC(DATA_EMISSAO_CERTIDAO) = TRUNC(:EMISSAO)");
             o.ParamByName("PEC").AsVariant(q->FieldByName("ID_PECUARISTA").AsVariant());
             o.ParamByName("TIPO").AsVariant(q->FieldByName("TIPO").AsVariant());
             o.ParamByName("ID").AsVariant(q->FieldByName("ID_PECUARISTA_DOCUMENTOS").AsVariant());
             o.ParamByName("EMISSAO").AsVariant(q->FieldByName("DATA_EMISSAO_CERTIDAO").AsVariant());
             o.Open();
             if (!o.Eof())
                 recusaDocumento(
                     "Não é possível inserir este documento, pois já existe outro documento com a mesma data de emissão "
                     "certidão! ");
         }},
    };
}

// Runs on a click on the link column, not on a change of its value.
void TF_Entidade2_Pecuarista::grdDocumentosDBTableView1Column5PropertiesChange() {
    Paginas->Garante(tsDocumentos);  // a list acted on is a list read
    if (!Q_Documentos.Active() || Q_Documentos.IsEmpty()) return;
    const QUrl url(QString::fromStdString(Q_Documentos.FieldByName("URL_RETORNO_NICEPLANET").AsString()), QUrl::StrictMode);
    // A well-formed address is not enough: it must also be http or https and name a host. One that
    // points to a local file, or has no scheme, is refused before any request is made.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty()) {
        informa("Endereço do arquivo de retorno NicePlanet inválido.");
        return;
    }
    // The document's own file name is preferred; the address is used only when that is empty. Its
    // path() leaves out any query, so a path ending in b.pdf gives that name whatever parameters
    // follow it.
    std::string nome = fw::NomeArquivoGuardado(Q_Documentos.FieldByName("NOME_ARQUIVO").AsString());
    if (nome.empty()) nome = fw::NomeArquivoGuardado(url.path().toStdString());
    // The file is opened only once the whole of it arrived; certificates are always checked.
    net::HttpClient cliente;
    cliente.setTimeout(TempoLimiteRetorno);
    cliente.setFollowRedirects(true);
    const net::HttpResponse r = cliente.get(url);
    // A failed request ends with the reason shown, and no file is opened.
    if (!r.ok()) {
        informa("Não foi possível obter o arquivo de retorno NicePlanet: " + r.errorText.toStdString());
        return;
    }
    fw::AbreArquivoGuardado(nome, db::Blob(r.body.begin(), r.body.end()));
}
