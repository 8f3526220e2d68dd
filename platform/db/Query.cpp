// The dataset's parameters and its bookkeeping (state, data sources), and the query over a
// connection: its text, its binds and its master.
#include "platform/db/QueryInternal.h"

namespace db {

using namespace query_internal;

// ---------------------------------------------------------------- parameters

void ParamRef::AsString(const std::string& s) {
    p_->value = Value(s).oracleNormalized();
    p_->type = FieldType::String;
}
void ParamRef::AsInteger(int64_t v) {
    p_->value = Value(static_cast<long long>(v));
    p_->type = FieldType::Integer;
}
void ParamRef::AsFloat(double v) {
    p_->value = Value(v);
    p_->type = FieldType::Float;
}
void ParamRef::AsDateTime(DateTime v) {
    p_->value = Value(v);
    p_->type = FieldType::DateTime;
}
void ParamRef::AsBoolean(bool v) {
    p_->value = Value(v);
    p_->type = FieldType::Boolean;
}
void ParamRef::AsBlob(const Blob& b) {
    p_->value = Value(b);
    p_->type = FieldType::Blob;
}
void ParamRef::AsVariant(const Value& v) {
    // A query bound open after open mostly gets the value it holds: nothing is copied then.
    if (!(v == p_->value) || (v.isString() && std::get<std::string>(v.raw()).empty())) p_->value = v.oracleNormalized();
    if (p_->type == FieldType::Unknown) p_->type = v.type();
}
void ParamRef::Clear() { p_->value = Value(); }

ParamRef QueryParams::operator[](size_t i) {
    sync();
    if (i >= list_.size()) throw DatasetError("Parameter index out of range (" + std::to_string(i) + ")");
    return ParamRef(&list_[i]);
}

ParamRef QueryParams::ParamByName(std::string_view name) {
    sync();
    Param* p = list_.find(name);
    if (!p) throw DatasetError("Parameter '" + std::string(name) + "' not found", ora::InvalidIdentifier);
    return ParamRef(p);
}

ParamRef QueryParams::CreateParam(const std::string& name, FieldType t, ParamDir d) {
    sync();
    if (Param* p = list_.find(name)) {
        p->type = t;
        p->dir = d;
        return ParamRef(p);
    }
    return ParamRef(&list_.add(name, Value(), t, d));
}

// ---------------------------------------------------------------- Dataset: basics

Dataset::Dataset() = default;

void Dataset::dropHandlers() {
    // Most datasets (a query of code made and dropped) never had a handler: an empty one is left
    // as it is, since assigning to it still goes through the function's copy.
    auto drop = [](auto& handler) {
        if (handler) handler = nullptr;
    };
    for (auto* h : {&BeforeOpen, &AfterOpen, &BeforeClose, &AfterClose, &BeforeInsert, &AfterInsert, &BeforeEdit,
                    &AfterEdit, &BeforePost, &AfterPost, &BeforeCancel, &AfterCancel, &BeforeDelete, &AfterDelete,
                    &BeforeScroll, &AfterScroll, &OnNewRecord, &OnCalcFields})
        drop(*h);
    drop(OnUpdateError);
}

Dataset::~Dataset() {
    dropHandlers();
    try {
        Close();
    } catch (...) {
        // event handlers failing while the dataset goes away change nothing
    }
    auto sources = sources_;
    sources_.clear();
    for (DataSource* s : sources) {
        s->ds_ = nullptr;
        try {
            s->notify({DataEventKind::DataSetChange});
        } catch (...) {
        }
    }
}

std::string Dataset::errPrefix() const { return Name.empty() ? std::string() : Name + ": "; }

void Dataset::requireActive() const {
    if (state_ == dsInactive) throw DatasetError(errPrefix() + "Cannot perform this operation on a closed dataset");
}

void Dataset::requireEditing() const {
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsCalcFields)
        throw DatasetError(errPrefix() + "Dataset not in edit or insert mode");
}

void Dataset::requireRecord() const {
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        throw DatasetError(errPrefix() + "Cannot perform this operation on an empty dataset");
}

Dataset::Record* Dataset::activeRecord() const {
    if (calcRecord_) return calcRecord_;
    if (applyRecord_) return applyRecord_;
    if (cur_ < 0 || cur_ >= int(rows_.size())) return nullptr;
    if (Record* r = rows_.made(size_t(cur_))) return r;
    return rows_[size_t(cur_)].get();
}

void Dataset::notifySources(DataEventKind k, Field* f) {
    if (disableCount_ > 0 && k != DataEventKind::UpdateData) {
        changedWhileDisabled_ = true;
        return;
    }
    auto sources = sources_;
    for (DataSource* s : sources)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->notify({k, f});
}

void Dataset::setState(DataSetState s) {
    if (state_ == s) return;
    state_ = s;
    notify(DataEventKind::StateChange);
}

void Dataset::attachSource(DataSource* ds) {
    if (std::find(sources_.begin(), sources_.end(), ds) == sources_.end()) sources_.push_back(ds);
}

void Dataset::detachSource(DataSource* ds) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
}

void Dataset::DisableControls() { ++disableCount_; }

void Dataset::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        notify(DataEventKind::StateChange);
        notify(DataEventKind::DataSetChange);
    }
}

// ---------------------------------------------------------------- Query

Query::Query() {
    // A text is built line by line (SQL.Add): its binds are read once, when they are next needed,
    // not on every line.
    SQL.OnChange = [this] {
        if (Active()) Close();
        paramsDirty_ = true;
        textDirty_ = true;
        spentTextSame_ = false;
        if (SQL.Count() == 0) Params.list_.clear();  // a cleared text starts with fresh parameters
    };
    Params.onAccess = [this] {
        if (!paramsDirty_) return;
        try {
            reparseParams();
        } catch (const OraError&) {
            // a half-written text (a quote opened on one line, closed on the next): Open reports it
        }
    };
}

Query::~Query() {
    dropHandlers();
    try {
        Close();
    } catch (...) {
    }
    setDataSource(nullptr);
}

namespace {
// The bind names of a statement text, in order, each once. Queries made per call (a form
// number's draw, a write-back) bring the same few texts again and again: each is read once.
// (A process-wide table, not a thread_local one: a thread_local with a destructor would pin the
// library that holds it, so that it could not be unloaded and loaded again.)
std::shared_ptr<const std::vector<std::string>> bindNames(const std::string& text) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const std::vector<std::string>>> known;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = known.find(text);
        if (it != known.end()) return it->second;
    }
    std::vector<std::string> names;
    for (auto& t : sql::lex(text)) {
        if (t.kind != sql::Tok::Bind) continue;
        bool seen = false;
        for (const auto& n : names)
            if (strcasecmp(n.c_str(), t.text.c_str()) == 0) seen = true;
        if (!seen) names.push_back(t.text);
    }
    auto shared = std::make_shared<const std::vector<std::string>>(std::move(names));
    std::lock_guard<std::mutex> lock(mutex);
    if (known.size() >= 1024) known.clear();  // texts built from data: keep the table bounded
    known.emplace(text, shared);
    return shared;
}
}  // namespace

void Query::reparseParams() {
    if (!paramsDirty_) return;
    ParamList fresh;
    ParamList& current = Params.list_;
    const auto names = bindNames(text());
    for (const auto& name : *names) {
        if (fresh.find(name)) continue;
        if (const Param* old = current.find(name))
            fresh.add(name, old->value, old->type, old->dir);
        else
            fresh.add(name);
    }
    current = std::move(fresh);
    paramsDirty_ = false;
}

const std::string& Query::text() {
    if (textDirty_) {
        text_ = SQL.Text();
        textDirty_ = false;
    }
    return text_;
}

ParamRef Query::ParamByName(std::string_view name) {
    if (paramsDirty_) reparseParams();
    ParamList& list = Params.list_;  // the names are current now
    if (paramHint_ < list.size() && sameIdentifier(list[paramHint_].name, name)) {
        Param* p = &list[paramHint_];
        paramHint_ = paramHint_ + 1 < list.size() ? paramHint_ + 1 : 0;
        return ParamRef(p);
    }
    if (Param* p = list.find(name)) {
        const size_t at = size_t(p - &list[0]);
        paramHint_ = at + 1 < list.size() ? at + 1 : 0;
        return ParamRef(p);
    }
    return Params.ParamByName(name);
}

int Query::ParamCount() {
    reparseParams();
    return int(Params.Count());
}

Database& Query::database() {
    if (DatabaseObject) return *DatabaseObject;
    const uint64_t generation = Database::registryGeneration();
    if (found_ && foundGeneration_ == generation && foundName_.size() == DatabaseName.size() &&
        sameBytes(foundName_.data(), DatabaseName.data(), foundName_.size()))
        return *found_;
    Database* d = Database::find(DatabaseName);
    if (!d) throw DatasetError(errPrefix() + "Unknown database: " + DatabaseName);
    found_ = d;
    foundName_ = DatabaseName;
    foundGeneration_ = generation;
    return *d;
}

void Query::bindMasterParams() {
    if (!master_ || !master_->DataSet()) return;
    Dataset& m = *master_->DataSet();
    if (!m.Active()) return;
    for (auto& p : Params.list())
        if (Field* f = m.FindField(p.name)) {
            p.value = f->AsVariant();
            if (p.type == FieldType::Unknown) p.type = f->DataType();
        }
}

std::unique_ptr<Cursor> Query::openCursor(Database& db) {
    if (paramsDirty_) reparseParams();
    bindMasterParams();
    Connection& c = db.connection();
    if (spentCursor_) {
        // Closing a query and opening it again with the same text (also when the text was
        // written anew) runs the parked statement again.
        std::unique_ptr<Cursor> again = std::move(spentCursor_);
        if (again->rerun(c, text(), &Params.list_, spentTextSame_)) return again;  // (the names are current)
    }
    spentTextSame_ = false;
    auto cur = c.execute(text(), &Params.list_);
    if (!cur || cur->columnCount() == 0) throw DatasetError(errPrefix() + "Error creating cursor handle");
    spentTextSame_ = true;  // the text this cursor runs, until SQL changes
    return cur;
}

void Query::ExecSQL() {
    reparseParams();
    bindMasterParams();
    Connection& c = database().connection();
    rowsAffected_ = c.exec(text(), &Params.list());
}

void Query::setDataSource(db::DataSource* master) {
    if (master_ && masterSub_) master_->unsubscribe(masterSub_);
    master_ = master;
    masterSub_ = 0;
    if (!master_) return;
    masterSub_ = master_->subscribe([this](const DataEvent& e) {
        switch (e.kind) {
        case DataEventKind::Destroyed:
            master_ = nullptr;
            masterSub_ = 0;
            break;
        case DataEventKind::DataSetScroll:
        case DataEventKind::DataSetChange:
        case DataEventKind::RecordChange: {
            Dataset* m = master_ ? master_->DataSet() : nullptr;
            if (!Active() || !m || !m->Active()) break;
            if (m->State() == dsEdit) break;  // the master's key may be half typed
            Close();
            Open();
            break;
        }
        default:
            break;
        }
    });
}

}  // namespace db
