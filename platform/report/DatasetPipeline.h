#pragma once
// A report pipeline over a dataset (through its data source): the rows as the dataset has them,
// field texts as the fields show them. Header-only so that the report library itself needs no
// database code.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

namespace report {

class DatasetPipeline : public Pipeline {
public:
    explicit DatasetPipeline(db::DataSource* source = nullptr) : source_(source) {}
    void setDataSource(db::DataSource* source) { source_ = source; }
    db::DataSource* DataSource() const { return source_; }

    int rowCount() override {
        db::Dataset* ds = dataset();
        if (!ds) return 0;
        ds->fetchAll();
        return ds->fetchedCount();
    }
    QString text(int row, const std::string& field) override {
        db::Dataset* ds = dataset();
        int i = index(ds, field);
        if (i < 0 || row < 0 || row >= ds->fetchedCount()) return {};
        return QString::fromStdString(ds->cellText(row, i));
    }
    double number(int row, const std::string& field) override {
        db::Dataset* ds = dataset();
        int i = index(ds, field);
        if (i < 0 || row < 0 || row >= ds->fetchedCount()) return 0;
        const db::Value& v = ds->cellValue(row, i);
        return v.isNull() ? 0 : v.asFloat();
    }

private:
    db::Dataset* dataset() const {
        db::Dataset* ds = source_ ? source_->DataSet() : nullptr;
        return ds && ds->Active() ? ds : nullptr;
    }
    static int index(db::Dataset* ds, const std::string& field) {
        if (!ds) return -1;
        db::Field* f = ds->FindField(field);
        if (!f) return -1;
        const auto& list = ds->fieldList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == f) return int(i);
        return -1;
    }

    db::DataSource* source_ = nullptr;
};

}  // namespace report
