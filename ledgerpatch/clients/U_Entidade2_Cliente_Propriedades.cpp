// The client window's rural properties: the list of the client's properties (shown for companies
// in agribusiness), edited in the rural property window.
#include "framework/ListaAba.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/U_PropriedadeRuralDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Cliente_Propriedades.h"

namespace {

// The property's columns under the names the property window's controls are bound to.
struct Coluna {
    // Column name in MERIX_AGR.PROPRIEDADE_RURAL, used bare in the INSERT and UPDATE and with the
    // prefix P. in the SELECT.
    const char* coluna;
    // Alias of the column in the SELECT, and so its field name in Q_Propriedade. The same text
    // names the parameter of the INSERT and UPDATE, so changing one means changing the FieldByName
    // and addColumn calls that use it.
    const char* nome;
};
// One entry here puts a column into the SELECT, the INSERT and the UPDATE together. Columns of the
// joined tables stay out, because they are shown but not written to the property's row.
const Coluna kColunas[] = {
    {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL"},
    {"CODIGO_PROPRIEDADE_RURAL", "Propriedade Rural"},
    {"NOME", "Nome"},
    {"CIDADE", "Cidade"},
    {"FONE", "Fone"},
    {"ENDERECO", "Endereço"},
    {"UF", "UF"},
    {"CEP", "CEP"},
    {"COMPLEMENTO", "Complemento"},
    {"CELULAR", "Celular"},
    {"INSCRICAO_ESTADUAL", "Inscrição Estadual"},
    {"ID_ENTIDADE", "ID_ENTIDADE"},
    {"CARTORIO", "Cartório"},
    {"CIDADE_CARTORIO", "Cidade Cartório"},
    {"UF_CARTORIO", "UF Cartório"},
    {"FONE_CARTORIO", "Fone Cartório"},
    {"AREA_TOTAL", "Área Total"},
    {"UNIDADE_AREA", "Unidade Área"},
    {"AREA_PROPRIA", "Área Própria"},
    {"AREA_ARRENDADA", "Área Arrendada"},
    {"PRODUTOS_USADOS", "Produtos Usados"},
    {"COORDENADA_GEO_REFERENCIADA", "Coordenada Geo-Referenciada"},
    {"PRODUTIVIDADE", "Produtividade"},
    {"UNIDADE_PRODUTIVIDADE", "Unidade Produtividade"},
    {"AGRONOMO", "Agronomo"},
    {"FONE_AGRONOMO", "Fone Agronomo"},
    {"CELULAR_AGRONOMO", "Celular Agronomo"},
    {"CONTATO_AGRONOMO", "Contato Agronomo"},
    {"PLANTIO_DIRETO", "Plantio Direto"},
    {"NIVEL_TECNOLOGICO", "Nível Tecnológico"},
    {"AGRICULTURA_PRECISAO", "Agricultura Precisão"},
    {"POSSUI_AGRICULTURA_PRECISAO", "Possui Agricultura Precisão"},
    {"RESPONSAVEL_TECNICO", "Responsável Técnico"},
    {"FONE_RESPONSAVEL_TECNICO", "Fone Responsável Técnico"},
    {"ADMINISTRADOR", "Administrador"},
    {"FONE_ADMINISTRADOR", "Fone Administrador"},
    {"COMPRADOR", "Comprador"},
    {"FONE_COMPRADOR", "Fone Comprador"},
    {"NOME_GRUPO", "Nome Grupo"},
    {"TIPO_POSSE", "Tipo Posse"},
    {"ID_POSTO_COLETA", "ID_POSTO_COLETA"},
};

// Gives the parameter for a column, so the entry for NOME becomes :"Nome". The quotes are needed
// because names such as "Propriedade Rural" hold spaces and accents.
std::string param(const Coluna& c) { return std::string(":\"") + c.nome + "\""; }

}  // namespace

// Builds the SQL and the event rules of Q_Propriedade from kColunas. It also creates
// DS_Propriedade, which the grid and the property window are bound to, so it has to run before
// criaPropriedades and PropriedadeRural.
void TF_Entidade2_Cliente::montaPropriedades() {
    std::string sel, cols, vals, sets;
    for (const Coluna& c : kColunas) {
        // This list keeps its trailing comma because the descriptions from the joined tables
        // follow it. The other three put the comma before each entry but the first, as nothing
        // follows them: two entries give "ID_PROPRIEDADE_RURAL, CODIGO_PROPRIEDADE_RURAL".
        sel += std::string("P.") + c.coluna + " \"" + c.nome + "\", ";
        cols += std::string(cols.empty() ? "" : ", ") + c.coluna;
        vals += (vals.empty() ? "" : ", ") + param(c);
        sets += std::string(sets.empty() ? "" : ", ") + c.coluna + " = " + param(c);
    }
    Q_Propriedade.Name = "Q_Propriedade";
    // The SELECT joins several tables, so changes are written through the statements of
    // UPD_Propriedade, which touch PROPRIEDADE_RURAL alone.
    Q_Propriedade.CachedUpdates = true;
    // The outer joins, marked (+), keep a property in the list when its unit, state or collection
    // post is empty or has no match. With plain joins such a property would vanish from the grid.
    Q_Propriedade.SQL.Add("SELECT " + sel +
                          "UA.DESCRICAO \"Desc Unidade Area\", UP.DESCRICAO \"Desc Unidade Produtividade\", "
                          "E.NOME \"Desc Estado\", EC.NOME \"Desc Estado Cartório\", "
                          "PC.CODIGO_POSTO_COLETA \"Código Posto Coleta\", PC.NOME_POSTO \"Nome Posto\" "
                          "FROM MERIX_AGR.PROPRIEDADE_RURAL P, MERIX_MAT.UNIDADE_MEDIDA UA, MERIX_MAT.UNIDADE_MEDIDA UP, "
                          "MERIX_MAT.ESTADO E, MERIX_MAT.ESTADO EC, MERIX_AGR.POSTO_COLETA PC "
                          "WHERE P.ID_ENTIDADE = :ID_ENTIDADE AND UA.CODIGO_UNIDADE_MEDIDA(+) = P.UNIDADE_AREA "
                          "AND UP.CODIGO_UNIDADE_MEDIDA(+) = P.UNIDADE_PRODUTIVIDADE AND E.UF(+) = P.UF "
                          "AND EC.UF(+) = P.UF_CARTORIO AND PC.ID_POSTO_COLETA(+) = P.ID_POSTO_COLETA "
                          "ORDER BY P.CODIGO_PROPRIEDADE_RURAL");
    UPD_Propriedade.InsertSQL.setText("INSERT INTO MERIX_AGR.PROPRIEDADE_RURAL (" + cols + ") VALUES (" + vals + ")");
    // The SET list includes the key itself, so the row is found by the OLD_ parameter, which
    // carries the key as it was before the edit.
    UPD_Propriedade.ModifySQL.setText("UPDATE MERIX_AGR.PROPRIEDADE_RURAL SET " + sets +
                                      " WHERE ID_PROPRIEDADE_RURAL = :OLD_ID_PROPRIEDADE_RURAL");
    UPD_Propriedade.DeleteSQL.setText("DELETE FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :OLD_ID_PROPRIEDADE_RURAL");
    Q_Propriedade.UpdateObject = &UPD_Propriedade;
    DS_Propriedade = new ui::TDataSource("DS_Propriedade", this, &Q_Propriedade);
    // The mask belongs to the field, which is there once the query is open, so it is set after
    // each opening. It takes five digits, a fixed hyphen and three digits, as in 12345-678; the 1
    // keeps the hyphen in the stored value.
    Q_Propriedade.AfterOpen = [](db::Dataset& q) { q.FieldByName("CEP").EditMask = "00000\\-000;1;_"; };
    // Fills a new row before the window shows it. Fields are addressed by alias, so the column
    // PLANTIO_DIRETO is reached as "Plantio Direto".
    Q_Propriedade.AfterInsert = [this](db::Dataset& q) {
        const double id = U_MERIX::ProximoSequencial("MERIX_AGR.SQ_PROPRIEDADE_RURAL");
        q.FieldByName("ID_PROPRIEDADE_RURAL").AsFloat(id);
        // The owner comes from the client's row, which is why b_add_propriedadeClick has the
        // client stored before it inserts.
        q.FieldByName("ID_ENTIDADE").AsVariant(qryCliente.FieldByName("ID_ENTIDADE").AsVariant());
        q.FieldByName("Plantio Direto").AsInteger(0);
        q.FieldByName("Possui Agricultura Precisão").AsInteger(0);
        q.FieldByName("Tipo Posse").AsString("P");
        q.FieldByName("Área Arrendada").AsInteger(0);
        // The visible code starts out equal to the key: a sequence value of 512 gives key 512 and
        // code 512.
        q.FieldByName("Propriedade Rural").AsFloat(id);
    };
    // Turns the collection post's code, which belongs to the joined table, into the
    // ID_POSTO_COLETA that the row stores. An empty code writes a null value, which removes the
    // link to a post.
    Q_Propriedade.BeforePost = [](db::Dataset& q) {
        const std::string posto = q.FieldByName("Código Posto Coleta").AsString();
        q.FieldByName("ID_POSTO_COLETA")
            .AsVariant(posto.empty() ? db::Value()
                                     : U_MERIX::BuscaCampo("merix_agr.posto_coleta", "id_posto_coleta", "codigo_posto_coleta", "",
                                                           db::Value(posto)));
    };
}

// Creates the page's controls on TabPropriedade and wires them. The form object is local, so the
// pointers needed later are copied to members; the widgets themselves belong to the tab and
// outlive it.
void TF_Entidade2_Cliente::criaPropriedades() {
    Ui::TF_Entidade2_Cliente_Propriedades tela;
    tela.setupUi(TabPropriedade);
    DBGrid13 = tela.DBGrid13;
    b_add_propriedade = tela.b_add_propriedade;
    b_mod_propriedade = tela.b_mod_propriedade;
    b_exclui_propriedade = tela.b_exclui_propriedade;
    DBGrid13->setDataSource(DS_Propriedade);
    DBGrid13->addColumn("Propriedade Rural", QStringLiteral("Código"), 70);
    DBGrid13->addColumn("Nome", QStringLiteral("Nome"), 220);
    DBGrid13->addColumn("Cidade", QStringLiteral("Cidade"), 150);
    DBGrid13->addColumn("UF", QStringLiteral("UF"), 40);
    DBGrid13->addColumn("Endereço", QStringLiteral("Endereço"), 220);
    DBGrid13->addColumn("CEP", QStringLiteral("CEP"), 80);
    // Rows are changed in the property window, so the grid itself takes no typing.
    DBGrid13->ReadOnly = true;
    b_add_propriedade->OnClick = [this] { b_add_propriedadeClick(); };
    b_mod_propriedade->OnClick = [this] { b_mod_propriedadeClick(); };
    b_exclui_propriedade->OnClick = [this] { b_exclui_propriedadeClick(); };
    // Popup and double click run the handlers whatever the buttons' state: the handlers decide.
    PopupMenu14 = ui::component<ui::TPopupMenu>(this, "PopupMenu14");
    fw::LigaListaAba({.grade = DBGrid13,
                      .menu = PopupMenu14,
                      .itens = {{"Adiciona1", QStringLiteral("Adiciona"), fw::AtalhoAdiciona(), b_add_propriedade, true},
                                {"Modifica1", QStringLiteral("Modifica"), fw::AtalhoModifica(), b_mod_propriedade, true},
                                {"Exclui1", QStringLiteral("Exclui"), fw::AtalhoExclui(), b_exclui_propriedade, true}},
                      .duploClique = b_mod_propriedade,
                      .duploSemTeste = true});
    // The list is there to be edited in the property window: it is made with the list, not on
    // the clerk's first click on a property.
    PropriedadeRural();
}

void TF_Entidade2_Cliente::liberaPropriedades() {
    if (!janelaPropriedade_) return;
    // The global pointer is cleared only when it points to this client window's own property
    // window; if another one has taken it over, it is left alone.
    if (F_PropriedadeRuralDetalhe == janelaPropriedade_) F_PropriedadeRuralDetalhe = nullptr;
    janelaPropriedade_->Free();
}

// Creates the property window on first use and returns the same one afterwards. Each call also
// points the global at it, so with several client windows the global follows the last one that
// used its property window.
TF_PropriedadeRuralDetalhe& TF_Entidade2_Cliente::PropriedadeRural() {
    if (!janelaPropriedade_) janelaPropriedade_ = new TF_PropriedadeRuralDetalhe(DS_Propriedade, this);
    F_PropriedadeRuralDetalhe = janelaPropriedade_;
    return *janelaPropriedade_;
}

// Shows the tab and loads the list for the given company. When the company's activity is not
// "AGRI" the tab is hidden and the query is left as it was, neither closed nor reloaded.
void TF_Entidade2_Cliente::MostraPropriedades(int empresa) {
    const bool agri = U_MERIX::RamoAtividadeEmpresa(empresa) == "AGRI";
    PageControl1->setTabVisible(PageControl1->indexOf(TabPropriedade), agri);
    if (!agri) return;
    // The query is closed first so that opening it runs the SELECT again with the new entity
    // instead of keeping the previous client's rows.
    Q_Propriedade.Close();
    Q_Propriedade.ParamByName("ID_ENTIDADE").AsVariant(Entidade().qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    Q_Propriedade.Open();
}

void TF_Entidade2_Cliente::b_add_propriedadeClick() {
    // The property carries the client's entity: a client that cannot be stored gets none.
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
    PropriedadeRural().NovoRegistro(Q_Propriedade);
}

void TF_Entidade2_Cliente::b_mod_propriedadeClick() {
    Paginas->Garante(TabPropriedade);  // the rule reads the page's add button
    // The add button's state also decides whether a property may be modified. An empty list has no
    // row to edit, so the click then does nothing.
    if (!b_add_propriedade->isEnabled() || Q_Propriedade.IsEmpty()) return;
    PropriedadeRural().AlteraRegistro(Q_Propriedade);
}

void TF_Entidade2_Cliente::b_exclui_propriedadeClick() {
    if (Q_Propriedade.IsEmpty()) return;
    PropriedadeRural().ExcluiRegistro(Q_Propriedade, true, 0);
}
