-- A month's sums per worker stay as fast as the years of history pile up. The sheets, the reports
-- and the average piece rate sum one worker's records of one month ("w_id = worker and data in the
-- month", "id_p = worker and d_date in the month"); the indexes they had begin with the worker and
-- then the shift or the work kind, so each such sum read the worker's records of every year.
-- These go from the worker straight to the month. Building them locks writes to the two tables
-- for the time it takes (seconds on a database of years): upgrade outside working hours.
CREATE INDEX IF NOT EXISTS smena_w_id_data_idx ON accounts_dep.smena (w_id, data);
CREATE INDEX IF NOT EXISTS fatigue_id_p_d_date_idx ON accounts_dep.fatigue (id_p, d_date);
