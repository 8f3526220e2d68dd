// What a clerk reads when a save is refused: the database's refusal in Portuguese naming the field
// by its caption, with the Oracle code after it; the typed text that is not a number or a date.
#include <string>
#include <vector>

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace db::test {
namespace {

// Pins the wording of a refused save twice: first by calling saveErrorText with a hand-made
// context, then through a real Query whose writes the database turns down. The fixture stores a
// single row, and each refused case must leave that row as it was while the edit stays in the
// dataset. Its cases share one open query, so each must drop its own edit before the next begins.
// The last test covers text that the field itself refuses in setText, with no save involved.
TEST(SaveMessages, OracleCodesInPortuguese) {
    SaveErrorContext ctx;
    // A column without a caption comes back unchanged, which is why the FONE cases read "O campo
    // FONE".
    ctx.caption = [](const std::string& column) { return column == "NOME" ? std::string("Nome") : column; };
    // The raw ORA-01438 text names no column, so both the field and its count of whole digits can
    // only come from this callback.
    ctx.tooPrecise = [] { return std::pair<std::string, int>{"Limite", 3}; };
    // The key is the owner and constraint name as they stand inside the raw message's parentheses.
    // The number of columns returned picks the sentence: one gives the singular, three are joined
    // as "Nome, FONE e UF", and none gives the general text used for VEN0580_0009.
    ctx.columnsOf = [](const std::string& constraint) -> std::vector<std::string> {
        if (constraint == "MERIX_FIN.UK_CLIENTE_ENTIDADE" || constraint == "MERIX_VEN.FK_X") return {"NOME"};
        if (constraint == "MERIX_VEN.UK_DOIS") return {"NOME", "FONE", "UF"};
        return {};
    };
    struct Case {
        // Held without sign or padding; the message pads it to five digits, so 54 is shown as
        // ORA-00054.
        int code;
        const char* raw;
        const char* text;  // "" = the raw message stands
    } cases[] = {
        // A row another session holds: the record is busy, not the database.
        {30006, "resource busy; acquire with WAIT timeout expired",
         "O registro está sendo alterado em outra estação; tente de novo. (ORA-30006)"},
        {54, "resource busy and acquire with NOWAIT specified or timeout expired",
         "O registro está sendo alterado em outra estação; tente de novo. (ORA-00054)"},
        {1400, "cannot insert NULL into (\"MERIX_VEN\".\"ENTIDADE\".\"NOME\")", "O campo Nome é obrigatório. (ORA-01400)"},
        {1400, "cannot insert NULL into (\"MERIX_VEN\".\"ENTIDADE\".\"FONE\")", "O campo FONE é obrigatório. (ORA-01400)"},
        {1407, "cannot update (\"MERIX_VEN\".\"ENTIDADE\".\"NOME\") to NULL", "O campo Nome é obrigatório. (ORA-01407)"},
        {12899, "value too large for column \"MERIX_VEN\".\"ENTIDADE\".\"NOME\" (actual: 120, maximum: 100)",
         "O campo Nome aceita no máximo 100 caracteres. (ORA-12899)"},
        {1438, "value larger than specified precision allowed for this column",
         "O campo Limite aceita no máximo 3 dígitos antes da vírgula. (ORA-01438)"},
        // Key refusals name the constraint's fields, and the constraint after the code.
        {1, "unique constraint (MERIX_FIN.UK_CLIENTE_ENTIDADE) violated",
         "O valor informado em Nome já existe em outro registro. (ORA-00001 MERIX_FIN.UK_CLIENTE_ENTIDADE)"},
        {1, "unique constraint (MERIX_VEN.UK_DOIS) violated",
         "Os valores informados em Nome, FONE e UF já existem em outro registro. (ORA-00001 MERIX_VEN.UK_DOIS)"},
        {1, "unique constraint (MERIX_VEN.VEN0580_0009) violated",
         "Já existe outro registro com estes dados. (ORA-00001 MERIX_VEN.VEN0580_0009)"},
        {2291, "integrity constraint (MERIX_VEN.FK_X) violated - parent key not found",
         "O valor informado em Nome não existe no cadastro a que se refere. (ORA-02291 MERIX_VEN.FK_X)"},
        {2292, "integrity constraint (MERIX_VEN.FK_Y) violated - child record found",
         "O registro não pode ser excluído nem ter sua chave alterada: há outros registros que dependem dele. (ORA-02292 "
         "MERIX_VEN.FK_Y)"},
        {1722, "invalid number", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(saveErrorText(OraError(c.code, c.raw), ctx), c.text);
    }
    // A precision error whose field is not known still says what happened.
    EXPECT_EQ(saveErrorText(OraError(1438, "value larger than specified precision allowed for this column"), {}),
              "O valor de um campo numérico excede a precisão permitida. (ORA-01438)");
}

class SaveMessagesDataset : public TestDb {
protected:
    // The captions are set after Open. ID gets none, and the last test relies on that to see the
    // bare column name.
    void SetUp() override {
        TestDb::SetUp();
        // These sizes are the limits the messages quote: VARCHAR2(10) gives 10 characters, and
        // NUMBER(5,2) leaves 5 - 2 = 3 digits before the comma.
        db().exec("CREATE TABLE MERIX_VEN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(10) NOT NULL,"
                  " QUANTIDADE NUMBER(5,2), ENTREGA DATE)");
        db().exec("INSERT INTO MERIX_VEN.ITEM (ID, NOME, QUANTIDADE) VALUES (1, 'ALFA', 1)");
        base_.attach(conn());
        q_.UpdateObject = &upd_;
        // NOME is read as NOME_ITEM, so a refusal that names the column NOME must be traced back
        // to a field of another name before its caption can be found.
        q_.SQL.Add("SELECT I.ID, I.NOME NOME_ITEM, I.QUANTIDADE, I.ENTREGA FROM MERIX_VEN.ITEM I");
        // Parameters follow the query's field names while the SET list uses the table's columns,
        // hence NOME = :NOME_ITEM.
        upd_.ModifySQL.setText("UPDATE MERIX_VEN.ITEM SET NOME = :NOME_ITEM, QUANTIDADE = :QUANTIDADE WHERE ID = :OLD_ID");
        upd_.InsertSQL.setText("INSERT INTO MERIX_VEN.ITEM (ID, NOME, QUANTIDADE) VALUES (:ID, :NOME_ITEM, :QUANTIDADE)");
        q_.Open();
        q_.FieldByName("NOME_ITEM").DisplayLabel = "Nome";
        q_.FieldByName("QUANTIDADE").DisplayLabel = "Quantidade";
        q_.FieldByName("ENTREGA").DisplayLabel = "Entrega";
    }
    Database base_{"Data_Base"};
    // Declared before q_, which keeps its address: members are destroyed in reverse order, so the
    // query goes before the object it points to.
    UpdateSQL upd_;
    Query q_;
};

// The refusals reach the window through its update error handler and the save's caller, named by
// the field's caption (the column read under another name too), and the edit stays.
TEST_F(SaveMessagesDataset, RefusedSavesNameTheField) {
    struct Case {
        const char* name;
        // When true, Post only keeps the change and ApplyUpdates sends it; when false, Post itself
        // writes to the table.
        bool cached;
        const char* field;
        // Value() is null and breaks NOT NULL, the text has 12 characters against 10, and 12345.5
        // has five whole digits against three.
        Value value;
        const char* text;
    } cases[] = {
        {"empty required column", false, "NOME_ITEM", Value(), "O campo Nome é obrigatório. (ORA-01407)"},
        {"too long", false, "NOME_ITEM", Value("ABCDEFGHIJKL"), "O campo Nome aceita no máximo 10 caracteres. (ORA-12899)"},
        {"too many whole digits", false, "QUANTIDADE", Value(12345.5),
         "O campo Quantidade aceita no máximo 3 dígitos antes da vírgula. (ORA-01438)"},
        {"empty required column (cached)", true, "NOME_ITEM", Value(), "O campo Nome é obrigatório. (ORA-01407)"},
        {"too long (cached)", true, "NOME_ITEM", Value("ABCDEFGHIJKL"),
         "O campo Nome aceita no máximo 10 caracteres. (ORA-12899)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q_.CachedUpdates = c.cached;
        std::string seen;
        // The handler captures a string that lives for one round only, so it is assigned anew in
        // each round and cleared after the loop.
        q_.OnUpdateError = [&](Dataset&, const OraError& e, UpdateKind, UpdateAction&) { seen = e.what(); };
        q_.Edit();
        q_.FieldByName(c.field).AsVariant(c.value);
        try {
            q_.Post();
            if (c.cached) q_.ApplyUpdates();
            // Reached only if nothing was thrown. It records the failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "saved";
        } catch (const OraError& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
        // The handler's text is compared for cached saves only. There the change must still be
        // pending with the refused value in the field; in direct mode the dataset must still be in
        // dsEdit.
        if (c.cached) {
            EXPECT_EQ(seen, c.text);
            EXPECT_TRUE(q_.UpdatesPending());
            EXPECT_EQ(q_.FieldByName(c.field).AsVariant(), c.value);
            q_.CancelUpdates();
        } else {
            EXPECT_EQ(q_.State(), dsEdit);
            EXPECT_EQ(q_.FieldByName(c.field).AsVariant(), c.value);
            q_.Cancel();
        }
        // Joins both columns so that one comparison shows neither was written: ALFA and 1 give
        // "ALFA/1".
        EXPECT_EQ(scalar("SELECT NOME || '/' || QUANTIDADE FROM MERIX_VEN.ITEM").asString(), "ALFA/1");
    }
    // A name of blanks is a value: it saves.
    q_.CachedUpdates = false;
    q_.OnUpdateError = nullptr;
    q_.Edit();
    q_.FieldByName("NOME_ITEM").AsString("   ");
    q_.Post();
    // Unlike the empty string, which Oracle treats as NULL, three blanks satisfy NOT NULL, and
    // they must come back untrimmed.
    EXPECT_EQ(scalar("SELECT NOME FROM MERIX_VEN.ITEM").asString(), "   ");
}

TEST_F(SaveMessagesDataset, TypedTextThatIsNoNumberOrDate) {
    q_.Edit();
    // The table holds 1, so finding 2 at the end shows that the refused text neither replaced the
    // typed value nor reset it to the stored one.
    q_.FieldByName("QUANTIDADE").AsFloat(2);
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"QUANTIDADE", "abc", "Valor inválido para o campo Quantidade: abc"},
        {"ENTREGA", "32/13/2024", "Valor inválido para o campo Entrega: 32/13/2024"},
        {"ID", "1x", "Valor inválido para o campo ID: 1x"},  // no caption: the column name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            q_.FieldByName(c.field).setText(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const DatasetError& e) {
            // The error is a DatasetError, not an OraError, and its text carries no ORA code
            // because the database was never asked.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(q_.FieldByName("QUANTIDADE").AsFloat(), 2);  // the value typed before stays
    EXPECT_EQ(q_.State(), dsEdit);
}

}  // namespace
}  // namespace db::test
