-- Demo rows of the remaining certificate forms: the loading list company 50's invoices ship on.
UPDATE MERIX_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 9501 WHERE SEQUENCIAL_NOTA_SAIDA IN (5001, 5002);
