vantaflux-tape 1
seed 9223372036854775807
end 1
