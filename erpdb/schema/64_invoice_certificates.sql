-- Sanitary certificates and transit guides of printed stand-alone invoices: whether the clerk is
-- asked for the inspection number before a print (the other print defaults are already there).
ALTER TABLE MERIX_VEN.PARAMETROS ADD (INFORMAR_NUMERO_SIF NUMBER(1) DEFAULT 0);
