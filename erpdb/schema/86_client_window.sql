-- The charging address has a reference point of its own beside the main address's one; the
-- client window shows and writes both.
ALTER TABLE MERIX_FIN.CLIENTE ADD (PONTO_REFERENCIA_COBRANCA VARCHAR2(100));
-- The view lists the table's columns as they were when it was made: made again so the window
-- reads the new one.
CREATE OR REPLACE VIEW MERIX_FIN.V_CLIENTE AS SELECT C.* FROM MERIX_FIN.CLIENTE C;
