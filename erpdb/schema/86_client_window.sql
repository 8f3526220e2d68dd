-- The charging address has a reference point of its own beside the main address's one; the
-- client window shows and writes both.
ALTER TABLE MERIX_FIN.CLIENTE ADD (PONTO_REFERENCIA_COBRANCA VARCHAR2(100));
-- The view lists the table's columns as they were when it was made: made again so the window
-- reads the new one.
CREATE OR REPLACE VIEW MERIX_FIN.V_CLIENTE AS SELECT C.* FROM MERIX_FIN.CLIENTE C;

-- A client has a situation, a kind of payment and a kind of exchange: the window maps each
-- constraint's refusal to its own message and tab. A row written outside the window without the
-- two kinds takes the window's own defaults for a new client.
ALTER TABLE MERIX_FIN.CLIENTE ADD CONSTRAINT FIN0010_0051 CHECK (SEQUENCIAL_SITUACAO_CLIENTE IS NOT NULL);
ALTER TABLE MERIX_FIN.CLIENTE ADD CONSTRAINT FIN0010_0057 CHECK (ESPECIE_PAGAMENTO IS NOT NULL);
ALTER TABLE MERIX_FIN.CLIENTE ADD CONSTRAINT FIN0010_0060 CHECK (TIPO_TROCA IS NOT NULL);
