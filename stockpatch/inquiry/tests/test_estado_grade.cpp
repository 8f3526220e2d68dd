// The grid state keeper over a small in-memory grouped view (families and lines over products)
// whose rows are re-read between the picture and its restore; once over the real grid too.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "stockpatch/inquiry/U_ConsultaEstoqueVendasEstado.h"

namespace {

// The key is what a product is found by after a re-read, and nothing here keeps it unique.
struct Produto {
    int chave;
    std::string familia, linha;
};

// Groups by family then line in order of first appearance; group rows stand for their first
// record. Expansion is kept by group path, as a grid keeps its groups across a re-read.
class VisaoMemoria : public ui::IGridRows {
public:
    std::vector<Produto> registros;
    std::set<std::string> abertos;
    std::vector<int> selecao;  // view rows
    // In the columns, the focus and the top row, -1 stands for none, as on a view nobody has
    // touched.
    std::pair<int, int> colunas{-1, -1};
    int foco = -1, topo = -1;
    // pinturaSuspensa counts the beginUpdate calls still open and repinturas goes up when the last
    // one closes, so a single balanced restore leaves 0 and 1.
    int pinturaSuspensa = 0, repinturas = 0;
    bool falhaAoExpandir = false;

    struct Linha {
        bool grupo;
        int nivel;
        int registro;
        std::string caminho;
    };
    // Lays the view out afresh from registros and abertos on each call, so a row index holds only
    // until either of them changes. With one product in Bovinos/Cortes, nothing open gives 1 row,
    // Bovinos open gives 2, and Bovinos/Cortes open as well gives 3.
    std::vector<Linha> linhas() const {
        std::vector<Linha> out;
        std::vector<std::string> familias;
        for (const auto& p : registros)
            if (std::find(familias.begin(), familias.end(), p.familia) == familias.end()) familias.push_back(p.familia);
        for (const auto& f : familias) {
            out.push_back({true, 0, primeiro(f, ""), f});
            // A folded family hides its lines even when their own paths are in abertos.
            if (!abertos.count(f)) continue;
            std::vector<std::string> ls;
            for (const auto& p : registros)
                if (p.familia == f && std::find(ls.begin(), ls.end(), p.linha) == ls.end()) ls.push_back(p.linha);
            for (const auto& l : ls) {
                out.push_back({true, 1, primeiro(f, l), f + "/" + l});
                if (!abertos.count(f + "/" + l)) continue;
                for (int r = 0; r < int(registros.size()); ++r)
                    if (registros[size_t(r)].familia == f && registros[size_t(r)].linha == l) out.push_back({false, 2, r, ""});
            }
        }
        return out;
    }
    // An empty l takes any line of the family, which is how a family row gets its first record.
    int primeiro(const std::string& f, const std::string& l) const {
        for (int r = 0; r < int(registros.size()); ++r)
            if (registros[size_t(r)].familia == f && (l.empty() || registros[size_t(r)].linha == l)) return r;
        return -1;
    }
    // Which view row shows the product with this key ("" when none).
    std::string rotulo(int linha) const {
        if (linha < 0) return "";
        Linha l = linhas().at(size_t(linha));
        // A group is named by its path and a product by its key, so rows can be compared across a
        // re-read that shifts their indices.
        return l.grupo ? l.caminho : std::to_string(registros[size_t(l.registro)].chave);
    }

    // The first match wins, so of two records with the same key the later one is never returned; a
    // key that is not exactly one value finds nothing.
    int findRecordByKey(const std::vector<db::Value>& k) const override {
        for (int r = 0; r < int(registros.size()); ++r)
            if (k.size() == 1 && k[0].asFloat() == registros[size_t(r)].chave) return r;
        return -1;
    }
    std::vector<db::Value> recordKeyValues(int r) const override {
        return {db::Value(int64_t(registros.at(size_t(r)).chave))};
    }
    int viewRowCount() const override { return int(linhas().size()); }
    ui::TViewRow viewRow(int i) const override {
        Linha l = linhas().at(size_t(i));
        return {l.grupo, l.nivel, l.registro};
    }
    bool viewRowExpanded(int i) const override {
        Linha l = linhas().at(size_t(i));
        return l.grupo && abertos.count(l.caminho);
    }
    // Works from the records and not from the rows on view, so a folded group still gives all its
    // products; a product row gives an empty list.
    std::vector<int> groupRecords(int i) const override {
        Linha l = linhas().at(size_t(i));
        std::vector<int> out;
        if (!l.grupo) return out;
        for (int r = 0; r < int(registros.size()); ++r) {
            const auto& p = registros[size_t(r)];
            if (l.caminho == p.familia || l.caminho == p.familia + "/" + p.linha) out.push_back(r);
        }
        return out;
    }
    void expandViewRow(int i) override {
        // Throws before abertos changes, so a failed expand leaves the view as it was.
        if (falhaAoExpandir) throw std::runtime_error("falhou");
        // Opening a group pushes down the rows below it, so indices taken before this call may
        // point elsewhere afterwards.
        abertos.insert(linhas().at(size_t(i)).caminho);
    }
    // The inner paths go too: a family opened after this shows its lines folded.
    void collapseAll() override { abertos.clear(); }
    std::vector<int> selectedViewRows() const override { return selecao; }
    void clearViewSelection() override { selecao.clear(); }
    void selectViewRow(int i) override { selecao.push_back(i); }
    std::pair<int, int> selectedColumnRange() const override { return colunas; }
    void selectColumnRange(int a, int b) override { colunas = {a, b}; }
    int focusedViewRow() const override { return foco; }
    void focusViewRow(int i) override { foco = i; }
    int topRowIndex() const override { return topo; }
    void setTopRowIndex(int i) override { topo = i; }
    void beginUpdate() override { ++pinturaSuspensa; }
    void endUpdate() override {
        if (--pinturaSuspensa == 0) ++repinturas;
    }
};

// Sees only the rows on view: a product inside a folded group gives -1, so abertos has to be set
// before a test asks for a row.
int linhaDe(const VisaoMemoria& v, const std::string& rotulo) {
    for (int i = 0; i < v.viewRowCount(); ++i)
        if (v.rotulo(i) == rotulo) return i;
    return -1;
}

std::vector<std::string> rotulos(const VisaoMemoria& v, const std::vector<int>& linhas) {
    std::vector<std::string> out;
    for (int l : linhas) out.push_back(v.rotulo(l));
    return out;
}

}  // namespace

TEST(EstadoGrade, RowsAddedRemovedAndMovedComeBackByKeyAndLevel) {
    VisaoMemoria v;
    v.registros = {{1, "Bovinos", "Cortes"}, {2, "Bovinos", "Miudos"}, {3, "Bovinos", "Cortes"}, {4, "Suinos", "Cortes"}};
    v.abertos = {"Bovinos", "Bovinos/Cortes", "Suinos", "Suinos/Cortes"};  // Bovinos/Miudos collapsed
    // The rows are Bovinos 0, Bovinos/Cortes 1, product 1 at 2, product 3 at 3, Bovinos/Miudos 4,
    // Suinos 5, Suinos/Cortes 6 and product 4 at 7, so the selection is {3, 2}.
    v.selecao = {linhaDe(v, "3"), linhaDe(v, "1")};
    v.colunas = {2, 5};
    v.foco = linhaDe(v, "3");
    v.topo = linhaDe(v, "Bovinos/Miudos");
    TcxGridStatus estado(v);
    // Five group rows are on view, but the folded Bovinos/Miudos is not counted.
    EXPECT_EQ(estado.Grupos().Count(), 4);

    // Re-read: product 1 gone, 5 added at the front, 3 moved to the end; the view comes back
    // folded, as after any re-query.
    v.registros = {{5, "Aves", "Inteiros"}, {2, "Bovinos", "Miudos"}, {4, "Suinos", "Cortes"}, {3, "Bovinos", "Cortes"}};
    v.abertos.clear();
    v.selecao.clear();
    // Focus and top go to row 0 so that the checks below pass only if Restore moves them.
    v.foco = 0;
    v.topo = 0;
    estado.Restore(v);

    // Product 1 was the first record of both Bovinos and Bovinos/Cortes, so these two have to be
    // found again through another product they held, such as 3.
    EXPECT_EQ(v.abertos, (std::set<std::string>{"Bovinos", "Bovinos/Cortes", "Suinos", "Suinos/Cortes"}));
    EXPECT_EQ(rotulos(v, v.selecao), (std::vector<std::string>{"3"}));  // 1 is gone
    EXPECT_EQ(v.colunas, std::make_pair(2, 5));
    // Product 3 went from row 3 to row 4, since Aves now comes first and Miudos comes before
    // Cortes.
    EXPECT_EQ(v.rotulo(v.foco), "3");
    // Product 2 is now the first record of both Bovinos (row 1) and Bovinos/Miudos (row 2); only
    // the level tells the two rows apart.
    EXPECT_EQ(v.rotulo(v.topo), "Bovinos/Miudos");
    EXPECT_EQ(v.pinturaSuspensa, 0);
    EXPECT_EQ(v.repinturas, 1);
}

TEST(EstadoGrade, VanishedFocusEqualKeysAndOneColumn) {
    VisaoMemoria v;
    v.registros = {{7, "Bovinos", "Cortes"}, {8, "Bovinos", "Cortes"}};
    v.abertos = {"Bovinos", "Bovinos/Cortes"};
    v.selecao = {linhaDe(v, "7")};
    v.colunas = {3, 3};
    v.foco = linhaDe(v, "8");
    TcxGridStatus estado(v);

    // 8 vanished and 7 now twice: the focus stays where the view put it, the first 7 is selected.
    v.registros = {{7, "Bovinos", "Cortes"}, {7, "Bovinos", "Cortes"}};
    v.abertos.clear();
    v.selecao.clear();
    v.foco = 0;
    estado.Restore(v);
    // Row 3, where 8 had the focus, exists again after the restore but shows the second 7, so the
    // old index must not be reused.
    EXPECT_EQ(v.foco, 0);
    EXPECT_EQ(v.selecao, (std::vector<int>{2}));  // Bovinos, Bovinos/Cortes, then the first 7
    // A range that starts and ends on the same column is still a selection, unlike the -1 pair.
    EXPECT_EQ(v.colunas, std::make_pair(3, 3));
    EXPECT_EQ(v.abertos, (std::set<std::string>{"Bovinos", "Bovinos/Cortes"}));
}

TEST(EstadoGrade, NothingSavedOrShownStillRepaintsAndAFailureResumesPainting) {
    VisaoMemoria vazia;
    TcxGridStatus nada(vazia);
    // With foco and topo at -1 there is no row to keep, so both come back null.
    EXPECT_EQ(nada.Foco(), nullptr);
    EXPECT_EQ(nada.Topo(), nullptr);
    nada.Restore(vazia);
    EXPECT_EQ(vazia.repinturas, 1);
    EXPECT_EQ(vazia.colunas, std::make_pair(-1, -1));

    VisaoMemoria v;
    v.registros = {{1, "Bovinos", "Cortes"}};
    v.abertos = {"Bovinos"};
    TcxGridStatus estado(v);
    // Raised after the picture is taken, so the throw comes from inside Restore, as it opens
    // Bovinos with painting suspended.
    v.falhaAoExpandir = true;
    EXPECT_THROW(estado.Restore(v), std::runtime_error);
    // The exception must not skip endUpdate: a count left at 1 would hold back later repaints as
    // well.
    EXPECT_EQ(v.pinturaSuspensa, 0);
    EXPECT_EQ(v.repinturas, 1);
}

TEST(EstadoGrade, RecordInfosOwnTheirItems) {
    TRecordInfos l;
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_unique<TRecordInfo>();
        r->ALevel = i;
        l.Add(std::move(r));
    }
    // Extract hands the item to the caller and closes the gap, so levels 0, 1, 2 become 0, 2;
    // Delete(0) then leaves level 2 at index 0, while fora still owns the item taken out.
    std::unique_ptr<TRecordInfo> fora = l.Extract(1);
    EXPECT_EQ(fora->ALevel, 1);
    l.Delete(0);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Items(0)->ALevel, 2);
}
