#pragma once
// The library's shared data module: Database1 ("Data_Base"), through which every query of the
// library reaches the database, the language dispatcher and the grid localizer.
#include <map>
#include <string>

#include "platform/db/Database.h"
#include "platform/ui/Lang.h"

namespace fw {

// Texts of the grid pack in the language chosen from "traducaodevexpress.ini" (an INI file with
// one section per language, key=text lines).
class TcxLocalizer {
public:
    bool Active = false;
    int LanguageIndex = 0;
    std::string Language;  // the section chosen
    // Loads the file and chooses language `index` (clamped to the last one the file holds).
    void LoadFromFile(const std::string& path, int index);
    std::string text(const std::string& key, const std::string& fallback) const;

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace fw

class TDataModule_Library {
public:
    TDataModule_Library();  // runs DataModuleCreate
    ~TDataModule_Library();

    db::Database Database1{"Data_Base"};
    ui::LangDispatcher& siLangDispatcher_Main;
    fw::TcxLocalizer cxLocalizer;

    void DataModuleCreate();
    // Loads the grid translation file (language index 1 of the file), activates the localizer
    // and shows the library's grid column captions through it; raises when the file cannot be read.
    void AtivaLocalizador(const std::string& arquivo);
    // Runs only when Database1 connects by itself (never for the host's attached handle).
    void Database1AfterConnect(db::Database& sender);
    void SetEmpresa(double codigo_empresa);

    // Folder of the host's executable, where the grid translation file is looked for.
    static std::string PastaExecutavel();
};

extern TDataModule_Library* DataModule_Library;
