#pragma once
// How the data of a receivable title is named in the JSON documents of the bank-slip registration
// service, and which JSON type each value takes. Reference data kept from the library's start-up
// to its unloading.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace UDeDadosParaJSON {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : NomeColunaDataSet(std::move(ANomeColunaDataSet)), NomeColunaAPI(std::move(ANomeColunaAPI)),
          TipoDoCampoJSON(ATipoDoCampoJSon) {}
    std::string NomeColunaDataSet;
    std::string NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// A string list of (key, description) pairs that owns its descriptions.
class TMapa {
public:
    void Add(std::string key, std::unique_ptr<TDeDadosParaJSON> d) { items_.emplace_back(std::move(key), std::move(d)); }
    int IndexOf(const std::string& key) const;  // first entry with that key (case-insensitive), -1
    const TDeDadosParaJSON* Find(const std::string& key) const;
    int Count() const { return int(items_.size()); }
    const std::string& Key(int i) const { return items_.at(size_t(i)).first; }
    const TDeDadosParaJSON& Item(int i) const { return *items_.at(size_t(i)).second; }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> items_;
};

extern TMapa* MapaTitulo;
extern TMapa* MapaImpressao;
extern TMapa* MapaCedente;
extern TMapa* MapaConta;
extern TMapa* MapaConvenio;

void Inicializa();  // start-up: builds the five lists
void Finaliza();    // shutdown: frees them and clears the references

}  // namespace UDeDadosParaJSON
