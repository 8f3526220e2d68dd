// The rural property window: the property's pages bound to the client's list, the five lists
// under the property, their look-ups and the postal-code exit.
#include "ledgerpatch/staff/U_PropriedadeRuralDetalhe.h"

#include "framework/ListaAba.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "framework/Telas.h"
#include "ledgerpatch/staff/PropriedadeRural.h"
#include "ledgerpatch/staff/U_PropriedadeRuralCulturaDetalhe.h"
#include "ledgerpatch/staff/U_PropriedadeRuralDetalheArrendatario.h"
#include "ledgerpatch/staff/U_PropriedadeRuralDetalheMatricula.h"
#include "ledgerpatch/staff/U_PropriedadeRuralSocioDetalhe.h"
#include "ledgerpatch/staff/U_PropriedadeRuralTalhaoDetalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_PropriedadeRuralDetalhe.h"

// Set by the constructor before the small windows are made, and cleared by the destructor.
TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe = nullptr;

namespace {

// Each control of the pages and the field of the client's property list it edits.
struct Ligacao {
    const char* controle;
    const char* campo;
};
// The second text must match a field name of the property list letter by letter: "Unidade Área"
// has its accent and "Desc Unidade Area" has none. The description fields named here are the ones
// the code fields' exits fill in CriaPesquisas.
const Ligacao kLigacoes[] = {
    {"DBEdit1", "Propriedade Rural"},
    {"DBEdit2", "Nome"},
    {"DBEdit7", "CEP"},
    {"DBEdit3", "Cidade"},
    {"DBEdit5", "Endereço"},
    {"DBEdit6", "UF"},
    {"DBEditDescEstado", "Desc Estado"},
    {"DBEdit4", "Fone"},
    {"DBEdit8", "Complemento"},
    {"DBEdit9", "Celular"},
    {"DBEdit10", "Inscrição Estadual"},
    {"DBEdit11", "Código Posto Coleta"},
    {"DBEditNomePosto", "Nome Posto"},
    {"DBEdit13", "Cartório"},
    {"DBEdit14", "Cidade Cartório"},
    {"DBEdit16", "UF Cartório"},
    {"DBEditDescEstadoCartorio", "Desc Estado Cartório"},
    {"DBEdit15", "Fone Cartório"},
    {"DBEdit20", "Unidade Área"},
    {"DBEditDescUnidadeArea", "Desc Unidade Area"},
    {"DBEdit22", "Área Própria"},
    {"DBEdit23", "Área Arrendada"},
    {"DBEdit24", "Área Total"},
    {"DBEdit26", "Coordenada Geo-Referenciada"},
    {"DBEdit25", "Unidade Produtividade"},
    {"DBEditDescUnidadeProdutividade", "Desc Unidade Produtividade"},
    {"DBEdit28", "Produtividade"},
    {"DBEdit29", "Nível Tecnológico"},
    {"DBEdit30", "Agricultura Precisão"},
    {"DBEdit31", "Agronomo"},
    {"DBEdit32", "Fone Agronomo"},
    {"DBEdit33", "Celular Agronomo"},
    {"DBEdit34", "Contato Agronomo"},
    {"DBEdit35", "Responsável Técnico"},
    {"DBEdit36", "Fone Responsável Técnico"},
    {"DBEdit37", "Administrador"},
    {"DBEdit38", "Fone Administrador"},
    {"DBEdit39", "Comprador"},
    {"DBEdit40", "Fone Comprador"},
    {"DBEdit41", "Nome Grupo"},
};

// Shared by the two state searches, the property's and the registry office's. The first column is
// the code those fields hold, the second the name shown beside it.
const char* const kEstados = "SELECT uf \"Código\", Nome \"Descrição\" FROM Merix_Mat.Estado";

// Gives a list its SELECT and the three statements that carry its cached changes to the table. The
// joined SELECTs cannot be updated by themselves, so the statements name the one table that is
// written. It is meant to run once per query: SQL.Add appends, and a second call would leave two
// SELECTs in the text.
void liga(db::Query& q, db::UpdateSQL& u, const char* nome, const std::string& sql, const std::string& insere,
          const std::string& muda, const std::string& exclui) {
    q.Name = nome;
    q.CachedUpdates = true;
    q.SQL.Add(sql);
    u.InsertSQL.setText(insere);
    u.ModifySQL.setText(muda);
    u.DeleteSQL.setText(exclui);
    // The query keeps a pointer to u, so the two must live equally long; here both are members of
    // the window.
    q.UpdateObject = &u;
}

}  // namespace

// The order of the three steps matters. CriaListas makes the data sources that CriaControles hands
// to the grids, and CriaControles fills the edits and buttons that CriaPesquisas wires. The window
// keeps ds as a plain pointer and does not free it, so ds must outlive the window.
TF_PropriedadeRuralDetalhe::TF_PropriedadeRuralDetalhe(ui::TDataSource* ds, QWidget* owner)
    : TF_DetailGrid5(owner, "F_PropriedadeRuralDetalhe"), DS_Propriedade(ds) {
    setCaption(QStringLiteral("Propriedade Rural"));
    F_PropriedadeRuralDetalhe = this;
    CriaListas();
    CriaControles();
    CriaPesquisas();
    // The small windows read this window's lists: they are made once it exists under its name.
    F_PropriedadeRuralCulturaDetalhe = new TF_PropriedadeRuralCulturaDetalhe();
    F_PropriedadeRuralTalhaoDetalhe = new TF_PropriedadeRuralTalhaoDetalhe();
    F_PropriedadeRuralSocioDetalhe = new TF_PropriedadeRuralSocioDetalhe();
    F_PropriedadeRuralDetalheArrendatario = new TF_PropriedadeRuralDetalheArrendatario();
    F_PropriedadeRuralDetalheMatricula = new TF_PropriedadeRuralDetalheMatricula();
    resize(780, 560);
}

// The small windows were made without an owner, so no Qt parent would delete them; they are freed
// here by hand.
TF_PropriedadeRuralDetalhe::~TF_PropriedadeRuralDetalhe() {
    // Taking the pointer by reference lets the lambda reset the global itself, so nothing is left
    // pointing at a freed window. A window that was never made is skipped.
    auto libera = [](auto*& janela) {
        if (!janela) return;
        janela->Free();
        janela = nullptr;
    };
    libera(F_PropriedadeRuralCulturaDetalhe);
    libera(F_PropriedadeRuralTalhaoDetalhe);
    libera(F_PropriedadeRuralSocioDetalhe);
    libera(F_PropriedadeRuralDetalheArrendatario);
    libera(F_PropriedadeRuralDetalheMatricula);
    // The test keeps this window from clearing the global after another instance has taken it
    // over.
    if (F_PropriedadeRuralDetalhe == this) F_PropriedadeRuralDetalhe = nullptr;
}

// The dataset is asked for at each call, so callers work on the row that is current at that
// moment.
db::Dataset& TF_PropriedadeRuralDetalhe::Propriedade() const { return *DS_Propriedade->DataSet(); }

// The key every child row is tied to: AbreListas filters by it and the AfterInsert handlers copy
// it into new rows.
db::Value TF_PropriedadeRuralDetalhe::IdPropriedade() const {
    return Propriedade().FieldByName("ID_PROPRIEDADE_RURAL").AsVariant();
}

// True only for a property not yet stored. For a stored property opened for change this is false
// while Editando() is true, and the add buttons rely on that difference.
bool TF_PropriedadeRuralDetalhe::Inserindo() const { return Propriedade().State() == db::dsInsert; }

// Fields of the property may be written only while this holds, so the look-up exits run from
// FormShow and from the postal-code button test it first.
bool TF_PropriedadeRuralDetalhe::Editando() const {
    return Propriedade().State() == db::dsInsert || Propriedade().State() == db::dsEdit;
}

// Sets up the five child lists without opening them; AbreListas binds the property's key and opens
// them. Quoted aliases serve both as field names and as parameter names, so :"Área Plantio" takes
// the value of the field "Área Plantio", and renaming an alias means changing the statements,
// grids and entry windows with it. A parameter starting with OLD_ carries the value from before
// the edit, which is how UPDATE and DELETE find the stored row.
void TF_PropriedadeRuralDetalhe::CriaListas() {
    // Crops and plots read their cultures, varieties and units by outer joins: a row stored without
    // one of them still shows (and can be mended or removed).
    liga(Q_CulturaSafra, UPD_CulturaSafra, "Q_CulturaSafra",
         "SELECT PRC.ID_PROPRIEDADE_RURAL_CULTURA, PRC.ID_PROPRIEDADE_RURAL, PRC.ID_CULTURA, PRC.ID_VARIEDADE, "
         "DECODE(PRC.SAFRA_SAFRINHA, 1, 'Safra', 'Safrinha') \"Safra / Safrinha\", PRC.AREA_PLANTIO \"Área Plantio\", "
         "PRC.UNIDADE_PLANTIO \"Unidade Plantio\", PRC.PRODUTIVIDADE_ESTIMADA \"Produtividade Estimada\", "
         "PRC.UNIDADE_PRODUTIVIDADE \"Unidade Produtividade\", C.CODIGO_CULTURA \"Cultura\", C.DESCRICAO \"Descrição Cultura\", "
         "V.CODIGO_VARIEDADE \"Variedade\", V.DESCRICAO \"Descrição Variedade\", UP.DESCRICAO \"Desc Unidade Plantio\", "
         "UPR.DESCRICAO \"Desc Unidade Produtividade\" "
         "FROM MERIX_AGR.PROPRIEDADE_RURAL_CULTURA PRC, MERIX_AGR.CULTURA C, MERIX_AGR.VARIEDADE V, "
         "MERIX_MAT.UNIDADE_MEDIDA UP, MERIX_MAT.UNIDADE_MEDIDA UPR "
         "WHERE PRC.ID_PROPRIEDADE_RURAL = :Propriedade_Rural AND C.ID_CULTURA(+) = PRC.ID_CULTURA "
         "AND V.ID_VARIEDADE(+) = PRC.ID_VARIEDADE AND UP.CODIGO_UNIDADE_MEDIDA(+) = PRC.UNIDADE_PLANTIO "
         "AND UPR.CODIGO_UNIDADE_MEDIDA(+) = PRC.UNIDADE_PRODUTIVIDADE ORDER BY PRC.ID_PROPRIEDADE_RURAL_CULTURA",
         "INSERT INTO MERIX_AGR.PROPRIEDADE_RURAL_CULTURA (ID_PROPRIEDADE_RURAL_CULTURA, ID_PROPRIEDADE_RURAL, ID_CULTURA, "
         "ID_VARIEDADE, SAFRA_SAFRINHA, AREA_PLANTIO, UNIDADE_PLANTIO, PRODUTIVIDADE_ESTIMADA, UNIDADE_PRODUTIVIDADE) "
         "VALUES (:ID_PROPRIEDADE_RURAL_CULTURA, :ID_PROPRIEDADE_RURAL, "
         "(SELECT ID_CULTURA FROM MERIX_AGR.CULTURA WHERE CODIGO_CULTURA = :\"Cultura\"), "
         "(SELECT ID_VARIEDADE FROM MERIX_AGR.VARIEDADE WHERE CODIGO_VARIEDADE = :\"Variedade\"), "
         "DECODE(:\"Safra / Safrinha\", 'Safra', 1, 0), :\"Área Plantio\", :\"Unidade Plantio\", "
         ":\"Produtividade Estimada\", :\"Unidade Produtividade\")",
         "UPDATE MERIX_AGR.PROPRIEDADE_RURAL_CULTURA SET ID_PROPRIEDADE_RURAL_CULTURA = :ID_PROPRIEDADE_RURAL_CULTURA, "
         "ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL, "
         "ID_CULTURA = (SELECT ID_CULTURA FROM MERIX_AGR.CULTURA WHERE CODIGO_CULTURA = :\"Cultura\"), "
         "ID_VARIEDADE = (SELECT ID_VARIEDADE FROM MERIX_AGR.VARIEDADE WHERE CODIGO_VARIEDADE = :\"Variedade\"), "
         "SAFRA_SAFRINHA = DECODE(:\"Safra / Safrinha\", 'Safra', 1, 0), AREA_PLANTIO = :\"Área Plantio\", "
         "UNIDADE_PLANTIO = :\"Unidade Plantio\", PRODUTIVIDADE_ESTIMADA = :\"Produtividade Estimada\", "
         "UNIDADE_PRODUTIVIDADE = :\"Unidade Produtividade\" "
         "WHERE ID_PROPRIEDADE_RURAL_CULTURA = :OLD_ID_PROPRIEDADE_RURAL_CULTURA",
         "DELETE FROM MERIX_AGR.PROPRIEDADE_RURAL_CULTURA WHERE ID_PROPRIEDADE_RURAL_CULTURA = :OLD_ID_PROPRIEDADE_RURAL_CULTURA");
    // For crops the codes are what gets written: the statements turn "Cultura" and "Variedade"
    // back into ids by sub-select. The ID_CULTURA and ID_VARIEDADE fields of the row are read but
    // not sent, so changing only them would store nothing.
    Ds_CulturaSafra = new ui::TDataSource("Ds_CulturaSafra", this, &Q_CulturaSafra);
    // Runs as soon as a new row begins, so the entry window already finds the property's key and
    // the row's own key in place.
    Q_CulturaSafra.AfterInsert = [this](db::Dataset& q) {
        q.FieldByName("ID_PROPRIEDADE_RURAL").AsVariant(IdPropriedade());
        // The key is drawn when the row begins and not when it is stored, so a row given up may
        // leave a gap in the numbering.
        q.FieldByName("ID_PROPRIEDADE_RURAL_CULTURA").AsFloat(U_MERIX::ProximoSequencial("MERIX_AGR.SQ_PROPRIEDADE_RURAL_CULTURA"));
        // The SELECT shows 1 as Safra and any other value, null included, as Safrinha. Starting
        // with Safra means a new row is stored as 1 unless the user picks the other period.
        q.FieldByName("Safra / Safrinha").AsString("Safra");
    };

    // Builds the sub-select that turns a code field into an id: cultura("Cultura Atual") ends in
    // CODIGO_CULTURA = :"Cultura Atual". A code that matches no row yields NULL, and one that
    // matches several makes Oracle refuse the statement. Returning std::string is what lets the
    // literals around the call be joined with +.
    auto cultura = [](const char* a) {
        return std::string("(SELECT ID_CULTURA FROM MERIX_AGR.CULTURA WHERE CODIGO_CULTURA = :\"") + a + "\")";
    };
    // The same for varieties. The code alone decides; the culture chosen beside it plays no part
    // in the search.
    auto variedade = [](const char* a) {
        return std::string("(SELECT ID_VARIEDADE FROM MERIX_AGR.VARIEDADE WHERE CODIGO_VARIEDADE = :\"") + a + "\")";
    };
    // Cultures and varieties are joined twice each, CA and VA for the previous planting, CT and VT
    // for the current one. The aliases keep the two sets of fields apart, and the statements
    // resolve four codes where the crop list has two.
    liga(Q_Talhao, UPD_Talhao, "Q_Talhao",
         "SELECT T.ID_TALHAO, T.NOME \"Nome\", T.ID_PROPRIEDADE_RURAL, T.AREA \"Área\", T.UNIDADE_AREA \"Unidade Área\", "
         "U.DESCRICAO \"Desc Unidade Área\", T.ID_CULTURA_ANTERIOR, T.ID_VARIEDADE_ANTERIOR, T.ID_CULTURA_ATUAL, "
         "T.ID_VARIEDADE_ATUAL, T.COORDENADA_GEO_REFERENCIADA \"Coordenada Geo Referenciada\", "
         "CA.CODIGO_CULTURA \"Cultura Anterior\", CA.DESCRICAO \"Descrição Cultura Anterior\", "
         "VA.CODIGO_VARIEDADE \"Variedade Anterior\", VA.DESCRICAO \"Descrição Variedade Anterior\", "
         "CT.CODIGO_CULTURA \"Cultura Atual\", CT.DESCRICAO \"Descrição Cultura Atual\", "
         "VT.CODIGO_VARIEDADE \"Variedade Atual\", VT.DESCRICAO \"Descrição Variedade Atual\" "
         "FROM MERIX_AGR.TALHAO T, MERIX_MAT.UNIDADE_MEDIDA U, MERIX_AGR.CULTURA CA, MERIX_AGR.VARIEDADE VA, "
         "MERIX_AGR.CULTURA CT, MERIX_AGR.VARIEDADE VT "
         "WHERE T.ID_PROPRIEDADE_RURAL = :Propriedade_Rural AND U.CODIGO_UNIDADE_MEDIDA(+) = T.UNIDADE_AREA "
         "AND CA.ID_CULTURA(+) = T.ID_CULTURA_ANTERIOR AND VA.ID_VARIEDADE(+) = T.ID_VARIEDADE_ANTERIOR "
         "AND CT.ID_CULTURA(+) = T.ID_CULTURA_ATUAL AND VT.ID_VARIEDADE(+) = T.ID_VARIEDADE_ATUAL ORDER BY T.ID_TALHAO",
         "INSERT INTO MERIX_AGR.TALHAO (ID_TALHAO, NOME, ID_PROPRIEDADE_RURAL, AREA, UNIDADE_AREA, ID_CULTURA_ANTERIOR, "
         "ID_VARIEDADE_ANTERIOR, ID_CULTURA_ATUAL, ID_VARIEDADE_ATUAL, COORDENADA_GEO_REFERENCIADA) VALUES (:ID_TALHAO, "
         ":\"Nome\", :ID_PROPRIEDADE_RURAL, :\"Área\", :\"Unidade Área\", " +
             cultura("Cultura Anterior") + ", " + variedade("Variedade Anterior") + ", " + cultura("Cultura Atual") +
             ", " + variedade("Variedade Atual") + ", :\"Coordenada Geo Referenciada\")",
         "UPDATE MERIX_AGR.TALHAO SET ID_TALHAO = :ID_TALHAO, NOME = :\"Nome\", ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL, "
         "AREA = :\"Área\", UNIDADE_AREA = :\"Unidade Área\", ID_CULTURA_ANTERIOR = " +
             cultura("Cultura Anterior") + ", ID_VARIEDADE_ANTERIOR = " + variedade("Variedade Anterior") +
             ", ID_CULTURA_ATUAL = " + cultura("Cultura Atual") + ", ID_VARIEDADE_ATUAL = " + variedade("Variedade Atual") +
             ", COORDENADA_GEO_REFERENCIADA = :\"Coordenada Geo Referenciada\" WHERE ID_TALHAO = :OLD_ID_TALHAO",
         "DELETE FROM MERIX_AGR.TALHAO WHERE ID_TALHAO = :OLD_ID_TALHAO");
    DS_Talhao = new ui::TDataSource("DS_Talhao", this, &Q_Talhao);
    // No default beyond the two keys: a plot starts with its name, area and plantings empty.
    Q_Talhao.AfterInsert = [this](db::Dataset& q) {
        q.FieldByName("ID_PROPRIEDADE_RURAL").AsVariant(IdPropriedade());
        q.FieldByName("ID_TALHAO").AsFloat(U_MERIX::ProximoSequencial("MERIX_AGR.SQ_TALHAO"));
    };

    // Partners use a single table and no codes, so fields go to their columns directly and no
    // outer join is needed.
    liga(Q_Socios, UPD_Socios, "Q_Socios",
         "SELECT ID_SOCIO, ID_PROPRIEDADE_RURAL, NOME \"Nome\", DOCUMENTO \"Documento\", PERCENTUAL_CAPITAL "
         "\"Percentual do Capital\" FROM MERIX_AGR.SOCIO WHERE ID_PROPRIEDADE_RURAL = :Propriedade_Rural ORDER BY ID_SOCIO",
         "INSERT INTO MERIX_AGR.SOCIO (ID_SOCIO, ID_PROPRIEDADE_RURAL, NOME, DOCUMENTO, PERCENTUAL_CAPITAL) VALUES "
         "(:ID_SOCIO, :ID_PROPRIEDADE_RURAL, :\"Nome\", :\"Documento\", :\"Percentual do Capital\")",
         "UPDATE MERIX_AGR.SOCIO SET ID_SOCIO = :ID_SOCIO, ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL, NOME = :\"Nome\", "
         "DOCUMENTO = :\"Documento\", PERCENTUAL_CAPITAL = :\"Percentual do Capital\" WHERE ID_SOCIO = :OLD_ID_SOCIO",
         "DELETE FROM MERIX_AGR.SOCIO WHERE ID_SOCIO = :OLD_ID_SOCIO");
    DS_Socios = new ui::TDataSource("DS_Socios", this, &Q_Socios);
    Q_Socios.AfterInsert = [this](db::Dataset& q) {
        q.FieldByName("ID_PROPRIEDADE_RURAL").AsVariant(IdPropriedade());
        q.FieldByName("ID_SOCIO").AsFloat(U_MERIX::ProximoSequencial("MERIX_AGR.SQ_SOCIO"));
    };
    // The fields exist only once the query is open, so the format is set here and set again at
    // each reopening by AbreListas. With it 12.5 is shown with two decimals, as 12.50 in the
    // separators in force.
    Q_Socios.AfterOpen = [](db::Dataset& q) { q.FieldByName("Percentual do Capital").DisplayFormat = "##,###,##0.00"; };

    // This SELECT names its parameter ID_PROPRIEDADE_RURAL, unlike the three lists above, and
    // AbreListas fills it in a loop of its own. The UPDATE leaves out both keys, so changing a
    // contract cannot move it to another property. Latest due dates come first, and Oracle places
    // rows without a date before them in a descending order.
    liga(Q_Arrendatario, Upd_Arrendatario, "Q_Arrendatario",
         "SELECT * FROM MERIX_AGR.PROPRIEDADE_RURAL_ARRENDAT WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL "
         "ORDER BY DATA_VENCIMENTO DESC",
         "INSERT INTO MERIX_AGR.PROPRIEDADE_RURAL_ARRENDAT (ID_PROPRIEDADE_RURAL_ARRENDAT, ID_PROPRIEDADE_RURAL, "
         "VALIDADE_CONTRATO, DATA_VENCIMENTO, NUMERO_REGISTRO, NOME_PROPRIETARIO_ARRENDATARIO, VALOR_CUSTO_CONTRATO) VALUES "
         "(:ID_PROPRIEDADE_RURAL_ARRENDAT, :ID_PROPRIEDADE_RURAL, :VALIDADE_CONTRATO, :DATA_VENCIMENTO, :NUMERO_REGISTRO, "
         ":NOME_PROPRIETARIO_ARRENDATARIO, :VALOR_CUSTO_CONTRATO)",
         "UPDATE MERIX_AGR.PROPRIEDADE_RURAL_ARRENDAT SET VALIDADE_CONTRATO = :VALIDADE_CONTRATO, DATA_VENCIMENTO = "
         ":DATA_VENCIMENTO, NUMERO_REGISTRO = :NUMERO_REGISTRO, NOME_PROPRIETARIO_ARRENDATARIO = "
         ":NOME_PROPRIETARIO_ARRENDATARIO, VALOR_CUSTO_CONTRATO = :VALOR_CUSTO_CONTRATO "
         "WHERE ID_PROPRIEDADE_RURAL_ARRENDAT = :OLD_ID_PROPRIEDADE_RURAL_ARRENDAT",
         "DELETE FROM MERIX_AGR.PROPRIEDADE_RURAL_ARRENDAT WHERE ID_PROPRIEDADE_RURAL_ARRENDAT = "
         ":OLD_ID_PROPRIEDADE_RURAL_ARRENDAT");
    DS_Arrendatario = new ui::TDataSource("DS_Arrendatario", this, &Q_Arrendatario);
    Q_Arrendatario.AfterInsert = [this](db::Dataset& q) {
        q.FieldByName("ID_PROPRIEDADE_RURAL_ARRENDAT").AsFloat(U_MERIX::ProximoSequencial("MERIX_AGR.SQ_PROPRIEDADE_RURAL_ARRENDAT"));
        q.FieldByName("ID_PROPRIEDADE_RURAL").AsVariant(IdPropriedade());
        // A new contract starts at zero rather than null; a value already present is kept.
        if (q.FieldByName("VALOR_CUSTO_CONTRATO").IsNull()) q.FieldByName("VALOR_CUSTO_CONTRATO").AsFloat(0);
    };
    // Formats change only what is shown, so 1234.5 appears as 1,234.50 while the field keeps its
    // number.
    Q_Arrendatario.AfterOpen = [](db::Dataset& q) {
        q.FieldByName("VALOR_CUSTO_CONTRATO").DisplayFormat = "#,##0.00";
        q.FieldByName("DATA_VENCIMENTO").DisplayFormat = "dd/mm/yyyy";
    };

    // Follows the contracts' pattern: the parameter is ID_PROPRIEDADE_RURAL, and the UPDATE writes
    // the number and the two areas but neither key. Ordering by the key lists registrations in the
    // order of their numbering.
    liga(Q_Matricula, Upd_Matricula, "Q_Matricula",
         "SELECT * FROM MERIX_AGR.PROPRIEDADE_RURAL_MATRICULA WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL "
         "ORDER BY ID_PROPRIEDADE_RURAL_MATRICULA",
         "INSERT INTO MERIX_AGR.PROPRIEDADE_RURAL_MATRICULA (ID_PROPRIEDADE_RURAL_MATRICULA, ID_PROPRIEDADE_RURAL, "
         "NUMERO_MATRICULA, AREA_PLANTADA, AREA_TOTAL) VALUES (:ID_PROPRIEDADE_RURAL_MATRICULA, :ID_PROPRIEDADE_RURAL, "
         ":NUMERO_MATRICULA, :AREA_PLANTADA, :AREA_TOTAL)",
         "UPDATE MERIX_AGR.PROPRIEDADE_RURAL_MATRICULA SET NUMERO_MATRICULA = :NUMERO_MATRICULA, AREA_PLANTADA = "
         ":AREA_PLANTADA, AREA_TOTAL = :AREA_TOTAL WHERE ID_PROPRIEDADE_RURAL_MATRICULA = :OLD_ID_PROPRIEDADE_RURAL_MATRICULA",
         "DELETE FROM MERIX_AGR.PROPRIEDADE_RURAL_MATRICULA WHERE ID_PROPRIEDADE_RURAL_MATRICULA = "
         ":OLD_ID_PROPRIEDADE_RURAL_MATRICULA");
    DS_Matricula = new ui::TDataSource("DS_Matricula", this, &Q_Matricula);
    Q_Matricula.AfterInsert = [this](db::Dataset& q) {
        q.FieldByName("ID_PROPRIEDADE_RURAL_MATRICULA").AsFloat(U_MERIX::ProximoSequencial("MERIX_AGR.SQ_PROPRIEDADE_RURAL_MATRICULA"));
        q.FieldByName("ID_PROPRIEDADE_RURAL").AsVariant(IdPropriedade());
    };
    // Areas are shown with thousands separators and no decimals, so 1234.6 reads 1,235. The field
    // still holds 1234.6, and that is what gets stored.
    Q_Matricula.AfterOpen = [](db::Dataset& q) {
        q.FieldByName("AREA_PLANTADA").DisplayFormat = ",0";
        q.FieldByName("AREA_TOTAL").DisplayFormat = ",0";
    };
}

// Creates the pages from the designer form, binds them to the property's row and the child lists,
// and connects the buttons. It needs the data sources from CriaListas, and it must come before
// CriaPesquisas, which uses the edits and buttons copied here.
void TF_PropriedadeRuralDetalhe::CriaControles() {
    auto* pagina = new QWidget(ClientArea);
    // The form object can be local: setupUi makes the widgets children of pagina, which belongs to
    // the window, and the members below keep the pointers needed later.
    Ui::TF_PropriedadeRuralDetalhe_Tela tela;
    tela.setupUi(pagina);
    ClientLayout->addWidget(pagina, 1);
    PageControl1 = tela.PageControl1;
    TabGeral = tela.TabGeral;
    TabDadosTecnicos = tela.TabDadosTecnicos;
    TabArrendatario = tela.TabArrendatario;
    TabMatriculas = tela.TabMatriculas;
    TabCultura = tela.TabCultura;
    TabTalhao = tela.TabTalhao;
    TabProfissionais = tela.TabProfissionais;
    TabSocios = tela.TabSocios;
    // Binds by object name, so each name in kLigacoes must exist on the form as a ui::TDBEdit. The
    // result is used without a null test, so a control renamed in the designer must be renamed in
    // the table too.
    for (const Ligacao& l : kLigacoes) {
        auto* e = findChild<ui::TDBEdit*>(QString::fromLatin1(l.controle));
        e->setDataSource(DS_Propriedade);
        e->setDataField(l.campo);
    }
    DBEdit1 = tela.DBEdit1;
    DBEdit2 = tela.DBEdit2;
    DBEdit3 = tela.DBEdit3;
    DBEdit4 = tela.DBEdit4;
    DBEdit5 = tela.DBEdit5;
    DBEdit6 = tela.DBEdit6;
    DBEdit7 = tela.DBEdit7;
    DBEdit8 = tela.DBEdit8;
    DBEdit9 = tela.DBEdit9;
    DBEdit10 = tela.DBEdit10;
    DBEdit11 = tela.DBEdit11;
    DBEdit16 = tela.DBEdit16;
    DBEdit20 = tela.DBEdit20;
    DBEdit25 = tela.DBEdit25;
    // These codes are compared with stored upper-case codes: sp typed by the user becomes SP
    // before the state is looked up.
    for (ui::TDBEdit* e : {DBEdit6, DBEdit11, DBEdit16}) e->setCharCase(ui::TEditCharCase::ecUpperCase);
    // Both boxes store the texts 1 and 0. std::pair deduces const char* for either caption, which
    // gives the two entries one type and lets them share the list.
    for (auto [c, campo] : {std::pair{tela.DBCheckBox1, "Plantio Direto"}, std::pair{tela.DBCheckBox2, "Possui Agricultura Precisão"}}) {
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(DS_Propriedade);
        c->setDataField(campo);
    }
    tela.DBMemo1->setDataSource(DS_Propriedade);
    tela.DBMemo1->setDataField("Produtos Usados");
    VuzuzeDBRadioGroup1 = tela.VuzuzeDBRadioGroup1;
    // The order counts: VuzuzeDBRadioGroup1Click takes index 1 to be the tenant, so items and
    // values must keep Arrendatário and A in second place.
    VuzuzeDBRadioGroup1->setItems({QStringLiteral("Proprietário"), QStringLiteral("Arrendatário")});
    VuzuzeDBRadioGroup1->setValues({"P", "A"});
    VuzuzeDBRadioGroup1->setColumns(2);
    VuzuzeDBRadioGroup1->setDataSource(DS_Propriedade);
    VuzuzeDBRadioGroup1->setDataField("Tipo Posse");
    VuzuzeDBRadioGroup1->OnClick = [this] { VuzuzeDBRadioGroup1Click(); };
    b_cep = tela.b_cep;
    b_UF = tela.b_UF;
    b_UFCartorio = tela.b_UFCartorio;
    b_posto_coleta = tela.b_posto_coleta;
    b_UnidadeArea = tela.b_UnidadeArea;
    b_UnidadeProducao = tela.b_UnidadeProducao;
    fw::RotulosSeguemCampos(pagina);

    GridSafra = tela.GridSafra;
    GridTalhao = tela.GridTalhao;
    GridSocios = tela.GridSocios;
    DBGrid1 = tela.DBGrid1;
    DBGrid2 = tela.DBGrid2;
    // The crop grid shows descriptions under the short titles Cultura and Variedade, while the
    // codes stay in fields it does not display. A column's first argument is the alias in the
    // query, the second only its title.
    GridSafra->setDataSource(Ds_CulturaSafra);
    GridSafra->addColumn("Descrição Cultura", QStringLiteral("Cultura"), 160);
    GridSafra->addColumn("Descrição Variedade", QStringLiteral("Variedade"), 160);
    GridSafra->addColumn("Área Plantio", QStringLiteral("Área Plantio"), 90);
    GridSafra->addColumn("Unidade Plantio", QStringLiteral("Un"), 40);
    GridSafra->addColumn("Safra / Safrinha", QStringLiteral("Safra / Safrinha"), 100);
    GridTalhao->setDataSource(DS_Talhao);
    GridTalhao->addColumn("Nome", QStringLiteral("Nome"), 200);
    GridTalhao->addColumn("Área", QStringLiteral("Área"), 80);
    GridTalhao->addColumn("Unidade Área", QStringLiteral("Unidade Área"), 90);
    GridTalhao->addColumn("Coordenada Geo Referenciada", QStringLiteral("Coord. Geo Referenciada"), 180);
    GridSocios->setDataSource(DS_Socios);
    GridSocios->addColumn("Nome", QStringLiteral("Nome"), 240);
    GridSocios->addColumn("Documento", QStringLiteral("Documento"), 140);
    GridSocios->addColumn("Percentual do Capital", QStringLiteral("(%) do Capital"), 100);
    // Contracts and registrations come from SELECT *, so their columns use the table's own names
    // instead of quoted aliases.
    DBGrid1->setDataSource(DS_Arrendatario);
    DBGrid1->addColumn("NOME_PROPRIETARIO_ARRENDATARIO", QStringLiteral("Arrendatário"), 200);
    DBGrid1->addColumn("NUMERO_REGISTRO", QStringLiteral("Número do Registro"), 120);
    DBGrid1->addColumn("VALIDADE_CONTRATO", QStringLiteral("Validade Contrato (mês)"), 130);
    DBGrid1->addColumn("DATA_VENCIMENTO", QStringLiteral("Vencimento"), 90);
    DBGrid1->addColumn("VALOR_CUSTO_CONTRATO", QStringLiteral("Valor Contrato"), 100);
    // Registrations are changed in their window only: a change typed into the grid would wait
    // unseen in the list until the next stored row.
    DBGrid2->setDataSource(DS_Matricula);
    DBGrid2->addColumn("NUMERO_MATRICULA", QStringLiteral("Número da Matrícula"), 160);
    DBGrid2->addColumn("AREA_PLANTADA", QStringLiteral("Área Plantada"), 100);
    DBGrid2->addColumn("AREA_TOTAL", QStringLiteral("Área Total"), 100);
    // In all five lists rows change only through their entry windows, where the stored row follows
    // the edit.
    for (ui::DBGrid* g : {GridSafra, GridTalhao, GridSocios, DBGrid1, DBGrid2}) g->ReadOnly = true;

    BtAdicionaSafra = tela.BtAdicionaSafra;
    BtModificaSafra = tela.BtModificaSafra;
    BtExcluiSafra = tela.BtExcluiSafra;
    BtAdicionaTalhao = tela.BtAdicionaTalhao;
    BtModificaTalhao = tela.BtModificaTalhao;
    BtExcluiTalhao = tela.BtExcluiTalhao;
    btadionasocio = tela.btadionasocio;
    btmodificasocio = tela.btmodificasocio;
    btexcluisocio = tela.btexcluisocio;
    b_AdicionaArrend = tela.b_AdicionaArrend;
    b_modificaArrend = tela.b_modificaArrend;
    b_ExcluiArrend = tela.b_ExcluiArrend;
    b_AdicionaMatricula = tela.b_AdicionaMatricula;
    b_ModificaMatricula = tela.b_ModificaMatricula;
    b_ExcluiMatricula = tela.b_ExcluiMatricula;
    // One table ties a button to its handler, so a new button needs one more line here besides its
    // member and method.
    const std::pair<ui::TSpeedButton*, void (TF_PropriedadeRuralDetalhe::*)()> acoes[] = {
        {BtAdicionaSafra, &TF_PropriedadeRuralDetalhe::BtAdicionaSafraClick},
        {BtModificaSafra, &TF_PropriedadeRuralDetalhe::BtModificaSafraClick},
        {BtExcluiSafra, &TF_PropriedadeRuralDetalhe::BtExcluiSafraClick},
        {BtAdicionaTalhao, &TF_PropriedadeRuralDetalhe::BtAdicionaTalhaoClick},
        {BtModificaTalhao, &TF_PropriedadeRuralDetalhe::BtModificaTalhaoClick},
        {BtExcluiTalhao, &TF_PropriedadeRuralDetalhe::BtExcluiTalhaoClick},
        {btadionasocio, &TF_PropriedadeRuralDetalhe::btadionasocioClick},
        {btmodificasocio, &TF_PropriedadeRuralDetalhe::btmodificasocioClick},
        {btexcluisocio, &TF_PropriedadeRuralDetalhe::btexcluisocioClick},
        {b_AdicionaArrend, &TF_PropriedadeRuralDetalhe::b_AdicionaArrendClick},
        {b_modificaArrend, &TF_PropriedadeRuralDetalhe::b_modificaArrendClick},
        {b_ExcluiArrend, &TF_PropriedadeRuralDetalhe::b_ExcluiArrendClick},
        {b_AdicionaMatricula, &TF_PropriedadeRuralDetalhe::b_AdicionaMatriculaClick},
        {b_ModificaMatricula, &TF_PropriedadeRuralDetalhe::b_ModificaMatriculaClick},
        {b_ExcluiMatricula, &TF_PropriedadeRuralDetalhe::b_ExcluiMatriculaClick},
    };
    // The method pointer is copied into the lambda because the table is a local and is gone when a
    // button is clicked.
    for (auto [botao, acao] : acoes) botao->OnClick = [this, acao] { (this->*acao)(); };
    using fw::AtalhoAdiciona, fw::AtalhoExclui, fw::AtalhoModifica;
    // Builds the three entries of a list's menu, each tied to the button that does the same work,
    // so menu, shortcut and button share one handler.
    auto tres = [](ui::TSpeedButton* a, ui::TSpeedButton* m, ui::TSpeedButton* e) {
        return std::vector<fw::ItemLista>{{"Adiciona1", QStringLiteral("&Adiciona"), AtalhoAdiciona(), a},
                                          {"Modifica1", QStringLiteral("&Modifica"), AtalhoModifica(), m},
                                          {"Exclui1", QStringLiteral("&Exclui"), AtalhoExclui(), e}};
    };
    auto menu = [this](const char* nome) { return ui::component<ui::TPopupMenu>(this, nome); };
    // A double click on a row acts as the modify button. The grids of crops, plots and partners
    // are connected this way here; contracts and registrations are worked through the buttons
    // wired above.
    fw::LigaListaAba({.grade = GridSafra, .menu = menu("PopupSafra"), .itens = tres(BtAdicionaSafra, BtModificaSafra, BtExcluiSafra),
                      .duploClique = BtModificaSafra, .ordena = true});
    fw::LigaListaAba({.grade = GridTalhao, .menu = menu("PopupTalhao"),
                      .itens = tres(BtAdicionaTalhao, BtModificaTalhao, BtExcluiTalhao), .duploClique = BtModificaTalhao,
                      .ordena = true});
    fw::LigaListaAba({.grade = GridSocios, .menu = menu("PopupSocios"), .itens = tres(btadionasocio, btmodificasocio, btexcluisocio),
                      .duploClique = btmodificasocio, .ordena = true});
    FirstTabField = DBEdit1;
}

// Gives each code field what to do on leaving it (.saida) and what its search button opens
// (.pesquisa). Nothing is looked up here: the objects are kept in members and act later, on exit,
// on search, or when FormShow refreshes the descriptions.
void TF_PropriedadeRuralDetalhe::CriaPesquisas() {
    // A code field's exit writes its description, empty for an empty or unknown code.
    auto descricao = [this](const char* campo, const char* destino, const char* tabela, const char* coluna,
                            const char* chave) {
        // The pointers are copied by value, which holds because the callers pass string literals
        // that last for the whole run. Propriedade() is called when the exit happens, so the
        // description goes to the row current at that time.
        return [this, campo, destino, tabela, coluna, chave] {
            propriedade::EscreveDescricao(Propriedade(), campo, destino, tabela, coluna, chave);
        };
    };
    // One search serves both state fields; each Config receives its own copy of the lambda.
    auto estados = [] { return entidade::PesquisaGlobal5(kEstados, 1, 2, 1, ""); };
    // For the code SP the exit reads Nome from MERIX_MAT.Estado where UF is SP and writes it to
    // "Desc Estado". The registry office's state below uses the same table but a different pair of
    // fields.
    UF = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit6, .botao = b_UF, .saida = descricao("UF", "Desc Estado", "MERIX_MAT.Estado", "Nome", "UF"),
        .pesquisa = estados});
    UFCartorio = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit16, .botao = b_UFCartorio,
        .saida = descricao("UF Cartório", "Desc Estado Cartório", "MERIX_MAT.Estado", "Nome", "UF"), .pesquisa = estados});
    // This field and its button are hidden by FormShow unless the company's branch is AGRI, but
    // the look-up is created in either case, so the member is never null after construction.
    PostoColeta = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit11, .botao = b_posto_coleta,
        .saida = descricao("Código Posto Coleta", "Nome Posto", "MERIX_AGR.POSTO_COLETA", "Nome_Posto", "Codigo_Posto_Coleta"),
        .pesquisa = [] {
            return entidade::PesquisaGlobal5(
                "SELECT Codigo_Posto_Coleta \"Código Posto Coleta\", Nome_Posto \"Descrição\" FROM Merix_Agr.Posto_Coleta", 1, 2, 1,
                "");
        }});
    // Area and yield units are looked up in the same table with the same search; only the field
    // read and the description written differ.
    UnidadeArea = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit20, .botao = b_UnidadeArea,
        .saida = descricao("Unidade Área", "Desc Unidade Area", "MERIX_MAT.UNIDADE_MEDIDA", "descricao", "codigo_unidade_medida"),
        .pesquisa = propriedade::PesquisaUnidade});
    UnidadeProducao = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit25, .botao = b_UnidadeProducao,
        .saida = descricao("Unidade Produtividade", "Desc Unidade Produtividade", "MERIX_MAT.UNIDADE_MEDIDA", "descricao",
                           "codigo_unidade_medida"),
        .pesquisa = propriedade::PesquisaUnidade});
    // No button is given because b_cep gets its own handler below, which has more to do than
    // search. The exit is DBEdit7Exit, which checks the code and fills the address instead of
    // writing one description.
    Cep = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit7, .botao = nullptr, .saida = [this] { DBEdit7Exit(); },
        .pesquisa = [] {
            return entidade::PesquisaGlobal5(
                "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\" "
                "FROM MERIX_FIN.CEP CEP, MERIX_FIN.CIDADE C WHERE C.ID_CIDADE = CEP.CODIGO_CIDADE",
                1, 1, 1, "");
        }});
    // The postal code's search refreshes the state's name whatever it answered.
    ui::setSearchButton(DBEdit7, b_cep);
    b_cep->OnClick = [this] {
        Cep->Pesquisa();
        // DBEdit7Exit sets "UF" but not "Desc Estado", so the state's own exit supplies the name.
        // It writes to the row, hence the test.
        if (Editando()) UF->Saida();
    };
}

// Checks the postal code when its field is left and fills the address from it. An unknown code
// ends in ui::Abort() with the address, city and state unchanged; a known one fills an empty
// street and replaces city and state.
void TF_PropriedadeRuralDetalhe::DBEdit7Exit() {
    db::Dataset& p = Propriedade();
    const std::string cep = p.FieldByName("CEP").AsString();
    // Outside an edit nothing may be written, and an empty code is accepted: city and state then
    // keep what they had.
    if (!Editando() || cep.empty()) return;
    // This first query looks at the postal-code table alone, so a code that exists but has no
    // matching city still counts as known.
    db::Query q("Data_Base");
    q.SQL.Add("Select cep ");
    q.SQL.Add("from merix_fin.cep ");
    q.SQL.Add("where cep.cep = :cep ");
    q.ParamByName("cep").AsString(cep);
    q.Open();
    if (q.Eof()) {
        ui::Messages::MessageBox("Cep inexistente no cadastro!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        if (DBEdit10->isVisible() && DBEdit10->isEnabled()) DBEdit10->setFocus(Qt::OtherFocusReason);
        // Abort leaves the exit at this point, so none of the assignments below run for an unknown
        // code.
        ui::Abort();
    }
    // A street already typed is kept, since it may hold more than the register does, such as a
    // house number. City and state below are overwritten even when filled.
    if (p.FieldByName("Endereço").AsString().empty())
        p.FieldByName("Endereço").AsVariant(U_MERIX::BuscaCampo("MERIX_FIN.CEP", "Logradouro", "CEP", "", db::Value(cep)));
    db::Query c("Data_Base");
    c.SQL.Add("SELECT C.DESCRICAO, C.UF FROM MERIX_FIN.CEP CEP, MERIX_FIN.CIDADE C "
              "WHERE C.ID_CIDADE = CEP.CODIGO_CIDADE AND CEP.CEP = :cep");
    c.ParamByName("cep").AsString(cep);
    c.Open();
    // If the code points to no city, both fields are set to null rather than left with the values
    // of the previous code.
    p.FieldByName("Cidade").AsVariant(c.Eof() ? db::Value() : c.Fields(0).AsVariant());
    p.FieldByName("UF").AsVariant(c.Eof() ? db::Value() : c.Fields(1).AsVariant());
}

// Reloads the five lists for the current property. Closing first lets the new key take effect. If
// the key is still null the lists open empty, since a comparison with NULL matches no row.
void TF_PropriedadeRuralDetalhe::AbreListas() {
    const db::Value id = IdPropriedade();
    // The lists fall into two groups only because their SELECTs name the property's parameter
    // differently.
    for (db::Query* q : {&Q_CulturaSafra, &Q_Talhao, &Q_Socios}) {
        q->Close();
        q->ParamByName("Propriedade_Rural").AsVariant(id);
        q->Open();
    }
    for (db::Query* q : {&Q_Arrendatario, &Q_Matricula}) {
        q->Close();
        q->ParamByName("ID_PROPRIEDADE_RURAL").AsVariant(id);
        q->Open();
    }
}

// Prepares the window for the property that is current at this showing. The lists are reopened
// first, then the visible tabs and fields are set, and the descriptions are refreshed last.
void TF_PropriedadeRuralDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    PageControl1->setCurrentWidget(TabGeral);
    AbreListas();
    // Called by hand: the tenant's tab must follow the tenure stored in the row even when nobody
    // clicks the group.
    VuzuzeDBRadioGroup1Click();
    // The tenure is chosen when the property is made.
    VuzuzeDBRadioGroup1->setEnabled(Inserindo());
    // The collection-post controls are shown to companies of the AGRI branch only, and are set
    // again at each showing because the current company may differ.
    const bool agri = U_MERIX::RamoAtividadeEmpresa(U_MERIX::EmpresaAtual()) == "AGRI";
    for (const char* nome : {"DBEdit11", "b_posto_coleta", "DBEditNomePosto"})
        findChild<QWidget*>(QString::fromLatin1(nome))->setVisible(agri);
    // The exits write description fields, so a property opened for viewing is left as it is. Cep
    // is not among them because its exit can raise a message and replace the city and state.
    if (Editando()) {
        // The descriptions as the codes give them now.
        for (fw::CampoCodigo* c : {UF.get(), UFCartorio.get(), UnidadeArea.get(), UnidadeProducao.get()}) c->Saida();
        // The post's name is refreshed only where the field can be seen.
        if (agri) PostoColeta->Saida();
    }
}

// Runs on a click and from FormShow, so the tab follows both the user's choice and the stored
// value.
void TF_PropriedadeRuralDetalhe::VuzuzeDBRadioGroup1Click() {
    // Index 1 is Arrendatário. The owner's choice at 0, or no choice at all, hides the tab. Only
    // the page is hidden; the rows of Q_Arrendatario stay.
    PageControl1->setTabVisible(PageControl1->indexOf(TabArrendatario), VuzuzeDBRadioGroup1->ItemIndex() == 1);
}

// Stores the property before a child row is worked on, because child rows carry its key. The
// caller passes the state that calls for it: Inserindo() stores only a new property, Editando()
// also one being changed. With false nothing happens.
bool TF_PropriedadeRuralDetalhe::GravaPropriedadeSe(bool quando) {
    if (!quando) return true;
    // The pending field exit comes first so that what it fills in is part of what Grava() stores.
    // Altera() then returns the property to editing, so the user can go on after the child window
    // closes.
    ExecutaOnExit();
    Grava();
    Altera();
    return true;
}

// A property already stored is not saved again here: in edit state Inserindo() is false and its
// pending changes wait. The new crop gets its keys from Q_CulturaSafra.AfterInsert.
void TF_PropriedadeRuralDetalhe::BtAdicionaSafraClick() {
    GravaPropriedadeSe(Inserindo());
    F_PropriedadeRuralCulturaDetalhe->NovoRegistro(Q_CulturaSafra);
}
// With an empty list there is no current row to open, so the click does nothing. The property is
// not stored first: a listed crop already has its property's key.
void TF_PropriedadeRuralDetalhe::BtModificaSafraClick() {
    if (!Q_CulturaSafra.IsEmpty()) F_PropriedadeRuralCulturaDetalhe->AlteraRegistro(Q_CulturaSafra);
}
void TF_PropriedadeRuralDetalhe::BtExcluiSafraClick() {
    if (!Q_CulturaSafra.IsEmpty()) F_PropriedadeRuralCulturaDetalhe->ExcluiRegistro(Q_CulturaSafra, true, 0);
}
// The same rule as for crops: a new property is stored first, so the plot has a parent to point
// to.
void TF_PropriedadeRuralDetalhe::BtAdicionaTalhaoClick() {
    GravaPropriedadeSe(Inserindo());
    F_PropriedadeRuralTalhaoDetalhe->NovoRegistro(Q_Talhao);
}
void TF_PropriedadeRuralDetalhe::BtModificaTalhaoClick() {
    if (!Q_Talhao.IsEmpty()) F_PropriedadeRuralTalhaoDetalhe->AlteraRegistro(Q_Talhao);
}
// The emptiness test also covers the menu entry and the shortcut, which go through this button.
void TF_PropriedadeRuralDetalhe::BtExcluiTalhaoClick() {
    if (!Q_Talhao.IsEmpty()) F_PropriedadeRuralTalhaoDetalhe->ExcluiRegistro(Q_Talhao, true, 0);
}
// The partner window writes into Q_Socios, whose AfterInsert has by then set both keys.
void TF_PropriedadeRuralDetalhe::btadionasocioClick() {
    GravaPropriedadeSe(Inserindo());
    F_PropriedadeRuralSocioDetalhe->NovoRegistro(Q_Socios);
}
void TF_PropriedadeRuralDetalhe::btmodificasocioClick() {
    if (!Q_Socios.IsEmpty()) F_PropriedadeRuralSocioDetalhe->AlteraRegistro(Q_Socios);
}
// Removal goes through the entry window too, so the list's statements are used as they are for
// changes.
void TF_PropriedadeRuralDetalhe::btexcluisocioClick() {
    if (!Q_Socios.IsEmpty()) F_PropriedadeRuralSocioDetalhe->ExcluiRegistro(Q_Socios, true, 0);
}
void TF_PropriedadeRuralDetalhe::b_AdicionaArrendClick() {
    GravaPropriedadeSe(Inserindo());
    F_PropriedadeRuralDetalheArrendatario->NovoRegistro(Q_Arrendatario);
}
// The empty list is tested first, so a click with nothing to change does not store a new property
// as a side effect.
void TF_PropriedadeRuralDetalhe::b_modificaArrendClick() {
    if (Q_Arrendatario.IsEmpty()) return;
    GravaPropriedadeSe(Inserindo());
    F_PropriedadeRuralDetalheArrendatario->AlteraRegistro(Q_Arrendatario);
}
void TF_PropriedadeRuralDetalhe::b_ExcluiArrendClick() {
    if (!Q_Arrendatario.IsEmpty()) F_PropriedadeRuralDetalheArrendatario->ExcluiRegistro(Q_Arrendatario, true, 0);
}
// Uses Editando() where the other lists use Inserindo(): changes pending on a stored property are
// saved as well before the registration opens. In edit state the crop button passes false and
// stores nothing, while this one passes true.
void TF_PropriedadeRuralDetalhe::b_AdicionaMatriculaClick() {
    GravaPropriedadeSe(Editando());
    F_PropriedadeRuralDetalheMatricula->NovoRegistro(Q_Matricula);
}
// With no registration the method returns before GravaPropriedadeSe, so pending changes to the
// property stay pending.
void TF_PropriedadeRuralDetalhe::b_ModificaMatriculaClick() {
    if (Q_Matricula.IsEmpty()) return;
    GravaPropriedadeSe(Editando());
    F_PropriedadeRuralDetalheMatricula->AlteraRegistro(Q_Matricula);
}
// Unlike adding and changing, removing a registration does not store the property first.
void TF_PropriedadeRuralDetalhe::b_ExcluiMatriculaClick() {
    if (!Q_Matricula.IsEmpty()) F_PropriedadeRuralDetalheMatricula->ExcluiRegistro(Q_Matricula, true, 0);
}
