-- Sanitary certificates of the remaining client forms: the stand-alone certificate's typed items,
-- a session table (see erpdb/SessionTables.cpp).
CREATE TABLE MERIX_VEN.TEMP_CERTIFICADO_AVULSA (
  SEQUENCIAL_PRODUTO NUMBER(10)   NOT NULL,
  PESO               NUMBER(12,3) DEFAULT 0,
  VOLUME             NUMBER(12,2) DEFAULT 0,
  NATUREZA           VARCHAR2(30)
);
