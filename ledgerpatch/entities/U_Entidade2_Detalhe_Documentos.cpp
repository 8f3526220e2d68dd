// The entity detail window's documents: the layout per person form, the CPF and CNPJ checks, the
// duplicate-document checks, the state registration and the document lock of the user's set-up.
#include <QApplication>
#include <QLabel>

#include "framework/C_ClausulaSQL.h"
#include "framework/U_MERIX.h"
#include "framework/U_SEFAZ.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/db/DisplayFormat.h"
#include "platform/kits/Documentos.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

using namespace entidade;

// Fits the window to the person form: masks, captions, visible panels and enabled fields. The
// layout is applied in any state, but values are written only in insert or edit, so merely showing
// an entity does not change it. The forms laid out are "J", "F" and "E"; the first two also depend
// on Brasil().
void TF_Entidade2_Detalhe::dbrgFormaJuridicaClick() {
    if (!qryEntidade.Active()) return;
    const bool inserindo = qryEntidade.State() == db::dsInsert;
    const bool editando = Editando(qryEntidade);
    std::string forma = dbrgFormaJuridica->Value();
    // An empty radio falls back on the stored form, so a loaded entity gets its layout without a
    // click.
    if (forma.empty()) forma = qryEntidade.FieldByName("TIPO_ENTIDADE").AsString();
    db::Field& documento = qryEntidade.FieldByName("CPF_CNPJ");
    db::Field& inscricao = qryEntidade.FieldByName("RG_INSCRICAO");
    db::Field& pais = qryEntidade.FieldByName("CODIGO_PAIS");
    db::Field& cep = qryEntidade.FieldByName("CEP");
    // A new entity's document and registration belong to the form it had: a change of form starts
    // them again. The bound radio has written the new form before this runs, so the clearing does
    // not depend on the field still holding the old one.
    if (inserindo) {
        documento.Clear();
        inscricao.Clear();
    }
    // Form "E" disables both of these at the end of its branch; enabling them first lets a change
    // from "E" back to "J" or "F" work again.
    dbeCEP->setEnabled(true);
    sbPesquisaCEP->setEnabled(true);
    const bool brasil = Brasil();
    // The edits read their masks from the fields; they are told to show them again below.
    qryEntidade.FieldByName("UF").EditMask = ">ll";
    // In this mask format the 1 means that the hyphen is kept in the value, so a full code is
    // stored with nine characters, in the shape of the "00000-000" that form "E" receives.
    cep.EditMask = "00000\\-000;1;_";
    auto texto = [this](const char* coluna) {
        db::Value v = Config(coluna);
        return v.isNull() ? std::string() : v.asString();
    };
    auto habilitaPais = [this](bool sim) {
        DBEPais->setEnabled(sim);
        b_pais->setEnabled(sim);
    };
    // Fills only a blank registration and keeps a typed one, unlike form "E" and
    // dbrgFormaJuridicaExit, which overwrite it.
    auto isento = [&] {
        if (Vazio(inscricao)) inscricao.AsString("ISENTO");
    };
    // A new Brazilian entity is from Brazil; a new one abroad from the company's country.
    auto paisDaEmpresa = [&] {
        const std::string codigo = brasil ? std::string("55") : texto("CODIGO_PAIS_EMPRESA");
        // The field is written only when the code differs, which avoids a needless change to the
        // row. The description is brought up to date in either case.
        if (pais.AsString() != codigo) pais.AsString(codigo);
        DBEPaisExit();
    };
    if (forma == "J" || forma == "F") {
        const bool juridica = forma == "J";
        // Example: a new Brazilian entity switched from "J" to "F" has its document cleared, gets
        // the CPF mask and the DBERG edit, may have its city typed, receives "ISENTO" as
        // registration and country 55, with the country locked. Abroad the masks come from the
        // configuration, and one not configured means no mask.
        documento.EditMask = juridica ? (brasil ? MASK_CNPJ : texto("EXTERIOR_MASCARA_PESSOA_JURID"))
                                      : (brasil ? MASK_CPF : texto("EXTERIOR_MASCARA_PESSOA_FISICA"));
        DBERG->setVisible(!juridica);
        pnlPessoaJuridica->setVisible(juridica);
        pnlPessoaFisica->setVisible(!juridica);
        // A Brazilian company is found by the registry, not by the search of documents.
        sbPesquisaCPF_CNPJ->setVisible(!juridica || !brasil);
        QString legenda = juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
        if (!brasil) {
            const std::string n = texto(juridica ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
            // An empty configured name keeps the Brazilian caption, so the label is not left
            // blank.
            if (!n.empty()) legenda = QString::fromStdString(n);
        }
        lblDocumento->setText(legenda);
        lblNome->setText(juridica && brasil ? QStringLiteral("Razão Social") : QStringLiteral("Nome"));
        // A legal person's city and state come from its postal code, in Brazil and abroad.
        dbeCidade->setEnabled(!juridica);
        dbeUF->setEnabled(!juridica);
        if (editando) {
            if (qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() != forma) qryEntidade.FieldByName("TIPO_ENTIDADE").AsString(forma);
            // A Brazilian company is the one case left out: its registration stays blank until
            // someone enters it or the registry supplies it.
            if (!juridica || !brasil) isento();
        }
        if (brasil) {
            // The country is locked first and freed again only for a stored entity that lacks one.
            // A new entity takes 55 and keeps the lock.
            habilitaPais(false);
            if (inserindo)
                paisDaEmpresa();
            else if (Vazio(pais))
                habilitaPais(true);  // a stored entity without a country may be given one
        } else {
            habilitaPais(true);
            if (inserindo) {
                paisDaEmpresa();
                // Abroad a natural person has no CPF: its code stands as its document.
                if (!juridica) documento.AsString(qryEntidade.FieldByName("CODIGO_ENTIDADE").AsString());
            }
        }
    } else if (forma == "E") {
        // The document becomes the entity's own code, which does not have the shape of a CPF or
        // CNPJ, so no mask may stay from an earlier form.
        documento.EditMask.clear();
        cep.EditMask.clear();
        DBERG->setVisible(false);
        pnlPessoaJuridica->setVisible(false);
        pnlPessoaFisica->setVisible(true);
        sbPesquisaCPF_CNPJ->setVisible(true);
        lblDocumento->setText(QStringLiteral("NºDocumento"));
        lblNome->setText(QStringLiteral("Nome"));
        if (editando) {
            // These values are set on each run in insert or edit state, not just for a new entity,
            // and they replace what was there. The postal code gets a fixed filler because its
            // edit is disabled below and dbeCEPExit skips this form.
            documento.AsString(qryEntidade.FieldByName("CODIGO_ENTIDADE").AsString());
            inscricao.AsString("ISENTO");
            if (qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() != "E") qryEntidade.FieldByName("TIPO_ENTIDADE").AsString("E");
            cep.AsString("00000-000");
        }
        dbeCidade->setEnabled(true);
        dbeUF->setEnabled(true);
        habilitaPais(true);
        // A new foreign entity's country is chosen by the clerk.
        if (inserindo) {
            pais.Clear();
            qryEntidade.FieldByName("DESCRICAO_PAIS").Clear();
        }
        // Must come after the general enabling near the top, which would otherwise undo it.
        dbeCEP->setEnabled(false);
        sbPesquisaCEP->setEnabled(false);
    }
    DBECOMPLEMENTOENDERECO->setVisible(forma == "E");
    // Setting the same data field again is what makes the three edits read the masks changed
    // above.
    for (ui::TDBEdit* e : {dbeCPF_CNPJ, dbeCEP, dbeUF}) e->setDataField(e->DataField());
    dbrgFormaJuridicaExit();
}

// Applies to new entities only. For form "E" or abroad it replaces even a typed registration with
// "ISENTO"; a stored entity keeps its own.
void TF_Entidade2_Detalhe::dbrgFormaJuridicaExit() {
    if (qryEntidade.State() != db::dsInsert) return;
    if (qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "E" || !Brasil())
        qryEntidade.FieldByName("RG_INSCRICAO").AsString("ISENTO");
}

// Asks the registry about the entity on screen and offers the result through the ConsultaParcial
// case. Posting first runs the entity's checks, and a refusal there ends the handler before any
// lookup.
void TF_Entidade2_Detalhe::SpeedButton1Click() {
    if (!qryEntidade.Active()) return;
    // The row is posted first so that the lookup starts from a checked entity.
    if (Editando(qryEntidade)) qryEntidade.Post();
    // The row goes back into edit because the lookup writes its results into it.
    qryEntidade.Edit();
    auto* aviso = new QLabel(QStringLiteral("Realizando consulta na SEFAZ, por favor aguarde!"), this);
    aviso->setObjectName(QStringLiteral("pnlConsultaSefaz"));
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setAutoFillBackground(true);
    // A centred band half the window wide and about 40 pixels high. For a window of 800 by 600 the
    // margins are 200 at each side and 280 above and below, which leaves 400 by 40.
    aviso->setGeometry(rect().adjusted(width() / 4, height() / 2 - 20, -width() / 4, -(height() / 2 - 20)));
    aviso->show();
    // The destructor removes the notice on each way out, including an exception thrown by the
    // lookup or by a refusal.
    struct Esconde {
        QLabel* l;
        ~Esconde() { delete l; }
    } esconde{aviso};
    // The lookup holds up the event loop, so the label must be painted now. Leaving out user input
    // keeps a click from starting another handler in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ConsultarDadosSefaz(qryEntidade.FieldByName("CPF_CNPJ").AsString(), qryEntidade.FieldByName("UF").AsString(), 1, 0,
                        ConsultaParcial);
    // The message needs both the edit and the field to be empty, so a CNAE already on the row
    // keeps it from appearing even when this lookup brought nothing.
    if (dbeCNAE->Text().empty() && qryEntidade.FieldByName("CODIGO_CNAE").AsString().empty())
        ui::Messages::MessageBox("A consulta não retonou os dados, favor inserir manualmente!",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Returns true when the document may stand, false when the caller must stop. It accepts without
// checking when the check is switched off, the document is already marked temporary, the form is
// "E" or the entity is outside Brazil. It can also change the row, by marking the document as
// temporary.
bool TF_Entidade2_Detalhe::ValidaCPFCNPJ() {
    db::Field& temp = qryEntidade.FieldByName("DOCUMENTO_TEMPORARIO");
    const std::string forma = qryEntidade.FieldByName("TIPO_ENTIDADE").AsString();
    if (U_MERIX::BuscaConfig("VALIDAR_CNPJ_CPF").asFloat() != 1 || (!temp.IsNull() && temp.AsFloat() != 0) ||
        forma == "E" || !Brasil())
        return true;
    const std::string doc = qryEntidade.FieldByName("CPF_CNPJ").AsString();
    const bool controleTemporario = U_MERIX::BuscaConfig("UTILIZA_CONTROLE_CNPJ_TEMP").asFloat() == 1;
    auto foca = [this] {
        if (dbeCPF_CNPJ->isEnabled()) dbeCPF_CNPJ->setFocus(Qt::OtherFocusReason);
    };
    // Turns a failed check into acceptance where temporary documents are in use. The mark set here
    // makes later calls return true at the top, so the user is warned once and not at each save.
    auto aceitaTemporario = [&] {
        foca();
        if (!controleTemporario) return false;
        temp.AsInteger(1);
        return true;
    };
    if (forma == "F") {
        kits::TCheckCPF CheckCPF1;
        const QString texto = QString::fromStdString(doc);
        // The check digits alone are not enough: 111.111.111-11 satisfies the arithmetic, so
        // repeated digits have to be tested apart.
        if (CheckCPF1.Confere(texto) && !kits::TodosDigitosIguais(texto)) return true;
        ui::Messages::MessageBox("CPF inválido !", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        // Eleven equal digits are never a document, not even a temporary one.
        if (CheckCPF1.Valido()) {
            foca();
            return false;
        }
        return aceitaTemporario();
    }
    // The CNPJ is judged by a database function, so this branch needs a round trip where the CPF
    // branch is worked out locally.
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /*PRG#4370*/ merix_mat.cnpj(:cnpj) valido FROM dual");
    q.ParamByName("cnpj").AsString(doc);
    q.Open();
    // Only the answer "N" counts as invalid. The number made of nines is refused by name, whatever
    // the function says of it.
    if (q.FieldByName("valido").AsString() != "N" && doc != "99.999.999/9999-99") return true;
    ui::Messages::MessageBox("CNPJ inválido! ", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
    return aceitaTemporario();
}

// Refuses a document that another entity holds, and names that entity. Form "E" and entities
// abroad are let off, as in ValidaCPFCNPJ. A blank document is refused here, whereas
// dbeCPF_CNPJExit simply leaves when it finds no digit.
void TF_Entidade2_Detalhe::VerificaCPFCNPJDuplicado() {
    if (!qryEntidade.Active() || !Editando(qryEntidade)) return;
    if (qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "E" || !Brasil()) return;
    db::Field& doc = qryEntidade.FieldByName("CPF_CNPJ");
    if (Vazio(doc)) Recusa("O campo CPF/CNPJ não pode ser nulo.", ui::MB_ICONWARNING, dbeCPF_CNPJ, "Mensagem");
    // qryCPF_CNPJ is a member of the window and would stay open after a refusal, since Recusa
    // leaves by throwing; the destructor closes it in that case too.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{qryCPF_CNPJ};
    qryCPF_CNPJ.Close();
    qryCPF_CNPJ.ParamByName("CPF_CNPJ").AsString(doc.AsString());
    qryCPF_CNPJ.ParamByName("OLD_ID_ENTIDADE").AsVariant(qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    qryCPF_CNPJ.Open();
    // A document shared with another entity since before editing began is tolerated. Only a
    // changed one is refused, so old duplicates can still be saved with other corrections.
    if (!qryCPF_CNPJ.Eof() && doc.AsString() != documentoInicial_) {
        const std::string quem = "\"" + qryCPF_CNPJ.FieldByName("NOME").AsString() + "\" (código " +
                                 qryCPF_CNPJ.FieldByName("CODIGO_ENTIDADE").AsString() + ")";
        Recusa("A entidade " + quem + " já possui o CPF/CNPJ \"" + dbeCPF_CNPJ->Text() + "\".", ui::MB_ICONWARNING,
               dbeCPF_CNPJ, "Mensagem");
    }
}

// Runs the checks in order: validity, then duplicates, then the registry lookup for a new company.
// Each failure ends the handler, so the registry is not asked about a document already refused.
// sbPesquisaCPF_CNPJClick calls it directly after filling in the field.
void TF_Entidade2_Detalhe::dbeCPF_CNPJExit() {
    if (!qryEntidade.Active() || !Editando(qryEntidade) || !qryEntidade.Modified()) return;
    const std::string doc = qryEntidade.FieldByName("CPF_CNPJ").AsString();
    // A masked edit left blank may still hold its dots and dashes, so the test is for a digit and
    // not for an empty text.
    if (doc.find_first_of("0123456789") == std::string::npos) return;
    if (!ValidaCPFCNPJ()) {
        dbeCPF_CNPJ->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    cnpj = doc;
    // The document the entity held when editing began is its own, whoever shares it: the save
    // spares it too.
    const bool doInicio = qryEntidade.State() == db::dsEdit && doc == documentoInicial_;
    if (Brasil() && !doInicio) {
        db::Query q("Data_Base");
        q.SQL.Add(
            "SELECT /*PRG#4370*/ ativa FROM MERIX_VEN.ENTIDADE WHERE cpf_cnpj = :cpf_cnpj AND id_entidade <> :id_entidade");
        q.ParamByName("cpf_cnpj").AsString(doc);
        q.ParamByName("id_entidade").AsVariant(qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
        q.Open();
        if (!q.Eof()) {
            // The first row returned decides the wording: ATIVA equal to 0 says that the holder is
            // inactive, anything else that the document exists. Both refuse.
            if (q.Fields(0).AsFloat() == 0)
                Recusa("Este CNPJ/CPF já está cadastrado e a Entidade encontra-se Inativa, por favor verifique! ",
                       ui::MB_ICONERROR, dbeCPF_CNPJ, {});
            Recusa("Este Documento já existe! ", ui::MB_ICONERROR, dbeCPF_CNPJ, {});
        }
    }
    // Only a new legal person is looked up by itself. The comparison with the CNPJ held in
    // XMLCadastro avoids a second call when the user leaves the field again without changing it.
    if (qryEntidade.State() == db::dsInsert && qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "J" &&
        doc != sefaz_->XMLCadastro.CNPJ) {
        const double cliente = qryCliente.Active() && !qryCliente.IsEmpty()
                                   ? qryCliente.FieldByName("CODIGO_CLIENTE").AsFloat()
                                   : 0;
        ConsultarDadosSefaz(doc, "", cliente, 0, Cadastro);
    }
}


// The state is passed along because the format of a registration differs from state to state. A
// result of 1 means invalid; any other result lets it pass.
void TF_Entidade2_Detalhe::dbeRG_IEExit() {
    if (!qryEntidade.Active()) return;
    const std::string forma = qryEntidade.FieldByName("TIPO_ENTIDADE").AsString();
    if ((forma != "J" && forma != "F") || U_MERIX::BuscaConfig("VALIDAR_INSCRICAO_ESTADUAL").asFloat() != 1 || !Brasil())
        return;
    if (U_MERIX::ValidaInscricaoEstadual(qryEntidade.FieldByName("RG_INSCRICAO").AsString(),
                                         qryEntidade.FieldByName("UF").AsString()) == 1)
        Recusa("A Inscrição Estadual não é válida !", ui::MB_ICONERROR, dbeRG_IE, {});
}

// Decides from the connected user's set-up whether the document may be edited, looking at the
// kinds the entity has at this moment. It has to run again when those kinds change.
void TF_Entidade2_Detalhe::TravaDocumento() {
    std::string codigos;
    static const Tipo ordem[] = {Cliente, Representante, Fornecedor, Transportadora, Pecuarista, Funcionario, Assessor,
                                 Cooperado, Terceiro};
    for (Tipo t : ordem)
        if (PossuiTipo(t)) codigos += (codigos.empty() ? "" : ",") + std::to_string(Tipos[size_t(t)].codigo);
    // An empty IN () is not valid SQL, so an entity without kinds asks for code 0 instead.
    if (codigos.empty()) codigos = "0";
    // The list holds only the window's own kind codes, never typed text.
    db::Query q("Data_Base");
    // The ascending order makes the strictest kind win: with one kind at 0 and another at 1, the
    // first row read holds 0 and the document is locked.
    q.SQL.Add(
        "SELECT I.ALTERA_CPF_CNPJ FROM MERIX_VEN.SETUP_ENTIDADE S, MERIX_VEN.ITEM_SETUP_ENTIDADE I, "
        "MERIX_VEN.TIPO_ENTIDADE T WHERE S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE "
        "AND I.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE IN (" +
        codigos + ") AND UPPER(S.USERNAME) = USER ORDER BY I.ALTERA_CPF_CNPJ");
    q.Open();
    // Without a set-up row for these kinds the edit keeps the state it already had.
    if (q.Eof()) return;
    const bool altera = q.Fields(0).AsFloat() != 0;
    dbeCPF_CNPJ->setEnabled(altera);
    dbeCPF_CNPJ->setReadOnly(!altera);
}

// Picks a document from those of the stored entities. In Brazil the column is always titled
// "CPF/CNPJ"; abroad, forms "J" and "F" use the configured name when there is one.
void TF_Entidade2_Detalhe::sbPesquisaCPF_CNPJClick() {
    dbeCPF_CNPJ->setFocus(Qt::OtherFocusReason);
    std::string titulo = "CPF/CNPJ";
    if (!Brasil()) {
        const std::string forma = qryEntidade.FieldByName("TIPO_ENTIDADE").AsString();
        db::Value n = Config(forma == "J" ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
        if ((forma == "J" || forma == "F") && !n.isNull() && !n.asString().empty()) titulo = n.asString();
    }
    // The caption is a configured text: it is quoted as an identifier, never spliced raw.
    const db::Value doc = entidade::PesquisaGlobal2("SELECT /*PRG#4370*/ NOME \"Razão Social\", CPF_CNPJ " +
                                                        ClausulaSQL::Identificador(titulo) +
                                                        ", CODIGO_ENTIDADE \"Código\" FROM MERIX_VEN.ENTIDADE",
                                                    2, 1, 1);
    if (doc.isNull()) return;
    if (!Editando(qryEntidade)) qryEntidade.Edit();
    qryEntidade.FieldByName("CPF_CNPJ").AsString(doc.asString());
    // The picked document passes the same checks as a typed one, the duplicate check included. The
    // exit handler acts only on a modified row in editing, hence the Edit and the assignment
    // before it.
    dbeCPF_CNPJExit();
}

namespace {
// Gives 1 when the regime contains "SIMPLES" in any case and the registration status is not "0",
// otherwise 0. "Simples Nacional" with status "1" gives 1; the same regime with status "0" gives
// 0.
int simplesNacional(const TXMLCadastro& x) {
    return ClausulaSQL::Maiusculas(x.RegimeApuracao).find("SIMPLES") != std::string::npos && x.SituacaoCadastro != "0";
}
}  // namespace

// The registry's answer arrives in sefaz_->XMLCadastro, which the helpers below read as well, and
// `tipo` decides what becomes of it. Cadastro fills a new entity without asking, Consulta records
// the check and may log a block for the client, ConsultaParcial offers the data for confirmation,
// and Pesquisa does nothing.
void TF_Entidade2_Detalhe::ConsultarDadosSefaz(const std::string& CNPJ, const std::string& UF, double codigoEmpresa,
                                               double codigoCliente, TTipoConsulta tipo) {
    // A reference, so after each lookup it shows the new answer and not a copy of the old one.
    TXMLCadastro& x = sefaz_->XMLCadastro;
    auto campo = [this](const char* c) -> db::Field& { return qryEntidade.FieldByName(c); };
    switch (tipo) {
        case Pesquisa:
            return;
        case Cadastro: {
            const int r = sefaz_->ConsultaNovoCNPJ(codigoEmpresa, CNPJ);
            // Results 0, 1 and 3 bring data to use. With any other the document and the person
            // form are unlocked, so the user can correct them and go on by hand.
            if (r != 0 && r != 1 && r != 3) {
                dbeCPF_CNPJ->setReadOnly(false);
                dbrgFormaJuridica->setEnabled(true);
                return;
            }
            if (!Editando(qryEntidade)) qryEntidade.Edit();
            // Each of the ten columns is overwritten, with an empty text too where the registry
            // sent none, so whatever was typed before the lookup is replaced.
            for (auto [c, v] : {std::pair{"NOME", &x.Nome}, std::pair{"FANTASIA", &x.Fantasia}, std::pair{"RG_INSCRICAO", &x.IE},
                                std::pair{"ENDERECO", &x.Endereco}, std::pair{"NUMERO", &x.Numero},
                                std::pair{"BAIRRO", &x.Bairro}, std::pair{"CIDADE", &x.Cidade}, std::pair{"CEP", &x.CEP},
                                std::pair{"UF", &x.UF}, std::pair{"CODIGO_CNAE", &x.CNAE}})
                campo(c).AsString(*v);
            campo("SIMPLES_NACIONAL").AsInteger(simplesNacional(x));
            // The row now describes the company behind this document, so neither the document nor
            // the person form may be changed on its own.
            dbeCPF_CNPJ->setReadOnly(true);
            dbrgFormaJuridica->setEnabled(false);
            // With 3 the data has already been copied, postal code included; the user is told to
            // correct that code and finds it selected.
            if (r == 3) {
                ui::Messages::MessageBox(
                    "A consulta de dados no WebService retornou um CEP inválido! Será necessário corrigir essa informação.",
                    ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
                if (dbeCEP->isEnabled()) {
                    dbeCEP->setFocus(Qt::OtherFocusReason);
                    dbeCEP->selectAll();
                }
            }
            return;
        }
        case Consulta: {
            // When XMLCadastro still holds this CNPJ the answer is reused and counts as success,
            // without another call to the registry.
            const int r = x.CNPJ != CNPJ ? sefaz_->ConsultaCNPJ(codigoEmpresa, CNPJ, UF) : 0;
            if (r == 0 || r == 1) {
                // The occurrence is written first because it takes the CNPJ and the XML from
                // XMLCadastro, and the CNPJ is cleared at the end of this block.
                RegistraOcorrenciaSefaz(codigoCliente);
                if (x.SituacaoCadastro != "1") BloqueiaClienteSefaz(codigoCliente);
                x.CNPJ.clear();  // the next lookup of any document asks the registry again
            }
            return;
        }
        case ConsultaParcial: {
            // Unlike Consulta, this asks the registry even when the same CNPJ is already held,
            // since the user requested a fresh answer.
            const int r = sefaz_->ConsultaCNPJ(codigoEmpresa, CNPJ, UF);
            if (r != 0 && r != 1) return;
            if (!Editando(qryEntidade)) qryEntidade.Edit();
            // The CNAE and the Simples flag go into the row without a question; only the identity
            // and address data below wait for a Yes.
            campo("CODIGO_CNAE").AsString(x.CNAE);
            campo("SIMPLES_NACIONAL").AsInteger(simplesNacional(x));
            // `dados` and `campos` are matched by position in the loop at the end, so an entry
            // added to or moved in one needs the same change in the other.
            const std::pair<const char*, const std::string*> dados[] = {
                {"Nome: ", &x.Nome},       {"Fantasia: ", &x.Fantasia}, {"I.E.: ", &x.IE},
                {"Endereço: ", &x.Endereco}, {"Número: ", &x.Numero},   {"Bairro: ", &x.Bairro},
                {"Cidade: ", &x.Cidade},   {"UF: ", &x.UF},             {"CEP: ", &x.CEP}};
            static const char* const campos[] = {"NOME", "FANTASIA", "RG_INSCRICAO", "ENDERECO", "NUMERO",
                                                 "BAIRRO", "CIDADE", "UF", "CEP"};
            std::string resumo;
            for (auto [rotulo, v] : dados)
                if (!v->empty()) resumo += std::string("\r") + rotulo + *v;
            // With nothing but empty values there is nothing to offer, and no question is shown.
            if (resumo.empty() || ui::Messages::MessageDlg("Atualizar Dados?" + resumo, ui::MsgDlgType::mtConfirmation,
                                                           ui::mbYesNo) != ui::mrYes)
                return;
            // Empty values are skipped, as they were in the question, so the update does not erase
            // a field the registry knows nothing about.
            for (size_t i = 0; i < std::size(dados); ++i)
                if (!dados[i].second->empty()) campo(campos[i]).AsString(*dados[i].second);
            return;
        }
    }
}

// Logs an automatic registry check for a client and stores the XML received with it. XMLCadastro
// must still hold the answer, CNPJ included, when this runs.
void TF_Entidade2_Detalhe::RegistraOcorrenciaSefaz(double codigoCliente) {
    const std::string hoje = db::formatDateTime("ddmmyyyy", db::nowDays());
    db::Query q("Data_Base");
    q.SQL.Add(
        "INSERT INTO MERIX_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, "
        "TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO) VALUES "
        "(MERIX_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'Z', 0, 'Consulta Automática Sefaz', "
        "SYSDATE, :USUARIO, :NOME_ARQUIVO, :ARQUIVO)");
    q.ParamByName("CODIGO_CLIENTE").AsFloat(codigoCliente);
    q.ParamByName("USUARIO").AsString(U_MERIX::UsuarioAtual());
    // The file name joins the CNPJ and the day as ddmmyyyy, so two checks of one document on the
    // same day carry the same name; the sequence number tells the rows apart.
    q.ParamByName("NOME_ARQUIVO").AsString(sefaz_->XMLCadastro.CNPJ + hoje + ".xml");
    q.ParamByName("ARQUIVO").AsString(sefaz_->XMLCadastro.XML);
    q.ExecSQL();
}

// Adds a row of type 'B' to the client's block history with a fixed reason. This method writes
// nothing but that row, and each call adds another, as it does not look for an earlier one.
void TF_Entidade2_Detalhe::BloqueiaClienteSefaz(double codigoCliente) {
    db::Query q("Data_Base");
    q.SQL.Add(
        "INSERT INTO MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, "
        "USUARIO, TIPO_MOTIVO) VALUES (MERIX_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, "
        "'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, :USUARIO, 7)");
    q.ParamByName("CODIGO_CLIENTE").AsFloat(codigoCliente);
    q.ParamByName("USUARIO").AsString(U_MERIX::UsuarioAtual());
    q.ExecSQL();
}
